#include "report/label_rules.h"

namespace rz {

namespace {

// The caption up to, not including, the first `mark`; the whole caption without one.
std::string Before(std::string_view caption, char mark) {
    return std::string(caption.substr(0, caption.find(mark)));
}

} // namespace

std::string Label_text(std::string_view caption, Label_rule rule, Language language) {
    switch (rule) {
    case Label_rule::Whole:
        return std::string(caption);
    case Label_rule::Cut:
        return Before(caption, '(');
    case Label_rule::Cut_tenths:
        return Before(caption, '(') + "(in 1/10 sec)";
    case Label_rule::Delay:
        // The English caption brackets the mode before the unit, "(SLAVE or MODBUS mode
        // only ) ( in 1/100 sec ...)": its first bracket stays open and the unit closes it.
        return Before(caption, language == Language::English ? ')' : '(') + " in 1/100 sec)";
    case Label_rule::Closed:
        return Before(caption, ')') + ")";
    }
    return std::string(caption);
}

} // namespace rz

/*
 * Turns a refused entry into the status line's sentence: Entry_refused_text looks up the field's
 * rule by its object name, and Reason picks the catalogue text for the fault, filling in the
 * trimmed text and, for range rules, the range worded by Range_text.
 */
#include "entry_refusal_text.h"

#include <limits>
#include <string>

#include "widgets/ui_text.h"

namespace rz {

namespace {

// Bounds show the rule's decimals: high 200 with one decimal reads "200.0".
QString Bound(double value, const Entry_rule& rule) {
    return QString::number(value, 'f', rule.decimals);
}

// The values a field of a range takes, in words; empty for the other limits.
QString Range_text(const Entry_rule& rule, Language language) {
    if (rule.limit != Limit::Range) return {};
    // A range whose low end is the lowest double has no lower bound, so only its top is named.
    if (rule.low == std::numeric_limits<double>::lowest())
        return Ui_text("Entry.up_to", language).arg(Bound(rule.high, rule));
    return Ui_text("Entry.range", language).arg(Bound(rule.low, rule), Bound(rule.high, rule));
}

QString Reason(Entry_fault fault, const Entry_rule* rule, const QString& typed, Language language) {
    const QString range = rule ? Range_text(*rule, language) : QString();
    switch (fault) {
    // None reads as Not_a_number; with a range, the message names the values taken instead.
    case Entry_fault::None:
    case Entry_fault::Not_a_number:
        if (!range.isEmpty()) return Ui_text("Entry.number_within", language).arg(range);
        return Ui_text("Entry.not_a_number", language);
    case Entry_fault::Out_of_range:
        return Ui_text("Entry.out_of_range", language).arg(typed, range);
    case Entry_fault::Above_capacity:
        return Ui_text("Entry.above_capacity", language).arg(typed);
    case Entry_fault::Load_above_capacity:
        return Ui_text("Entry.load_above_capacity", language);
    case Entry_fault::Fraction_not_held:
        return Ui_text("Entry.fraction", language).arg(typed);
    case Entry_fault::Beyond_register:
        return Ui_text("Entry.register", language).arg(typed);
    case Entry_fault::Whole_numbers_only:
        return Ui_text("Entry.whole_numbers", language);
    case Entry_fault::Too_many_decimals:
        // A field without a rule counts as taking no decimals.
        return Ui_text("Entry.decimals", language).arg(typed).arg(rule ? rule->decimals : 0);
    }
    return Ui_text("Entry.not_a_number", language);
}

} // namespace

QString Entry_refused_text(Entry_fault fault, const QString& field, const QString& text,
                           Language language) {
    const std::string name = field.toStdString();
    // Trimmed so that the instrument's padding does not show: " 201" reads "201".
    const QString reason = Reason(fault, Entry_rule_of(name), text.trimmed(), language);
    return Ui_text("Status.entry_refused", language)
        .arg(Ui_text("Field." + name, language), reason);
}

} // namespace rz

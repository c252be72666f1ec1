#pragma once
// How a report line's label is made from the caption the window shows. The captions carry
// ranges and defaults in brackets ("Zero tracking (0 to 4  default 2)") that mean nothing on
// paper next to the value, so most lines print the caption cut before its first bracket.

#include <string>
#include <string_view>

#include "core/language.h"

namespace rz {

enum class Label_rule {
    Whole,      // the caption as shown
    Cut,        // up to, not including, the first "("
    Cut_tenths, // Cut, then "(in 1/10 sec)"
    Delay,      // the serial response delay: its unit put back after the cut
    Closed,     // up to and including the first ")"
};

// The label text for a caption; language matters only for Delay, whose two captions are
// bracketed differently.
std::string Label_text(std::string_view caption, Label_rule rule, Language language);

} // namespace rz

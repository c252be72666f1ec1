/*
 * Maps a parameter index from 0 to 29 to the code printed beside its field, and builds the object
 * name of that index's code label. Some codes repeat, such as (DELAY) at 16 and 20.
 */
#include "parameter_codes.h"

#include <array>
#include <string>

namespace rz {

namespace {

constexpr std::array<std::string_view, Parameter_code_count> Codes = {
    "(CAPAC)",   "(SENSIT)", "(NET)",    "(DEAD L)", "(DSPDIV)", "(SIGNAL)",
    "(COUNTS)",  "(OPMODE)", "(FILTER)", "(MOTION)", "(AUTO 0)", "(0 TRAC)",
    "(0 BAND)",  "(MODE)",   "(HYST)",   "(TIMER)",  "(DELAY)",  "(BAUD R)",
    "(PROT-1)",  "(ADDRES)", "(DELAY)",  "(DATA F)", "(PROT-2)", "(PR/DN ADD)",
    "(BAUD 2R)", "(F-SCAL)", "(MODE)",   "(RANGE)",  "(ANZERO)", "(OFFSET)",
};

} // namespace

std::string_view Parameter_code(int index) {
    // at throws std::out_of_range outside 0 to 29, and a negative index cast to size_t throws too.
    return Codes.at(static_cast<std::size_t>(index));
}

std::string Parameter_code_label_name(int index) {
    return "lblAddText_" + std::to_string(index);
}

} // namespace rz

#pragma once
// How the setup window's controls are named for screen readers and UI automation. A field
// or list is named by the caption of its label and its parameter code, "Total capacity of
// transducers (CAPAC)"; a button whose caption says little on its own ("Invia", "<<") is
// named with the caption of what it acts on. Captions are keys of the text catalogue
// without their "Form1." prefix.

#include <array>
#include <span>
#include <string_view>

namespace rz {

struct Field_name {
    std::string_view field;
    std::string_view caption; // the field's label
    std::string_view heading; // column heading where two columns share a label; or empty
    int code;                 // lblAddText index, -1 for a field without a parameter code
};

struct Button_name {
    std::string_view button;
    std::array<std::string_view, 2> context; // what the button acts on (one or two captions)
    std::string_view step; // replaces the caption of a step button ("-20"); or empty
};

std::span<const Field_name> Field_names();
std::span<const Button_name> Button_names();

} // namespace rz

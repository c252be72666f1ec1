#pragma once
// Builders for the setup window's controls. Each control gets the name it has in the
// captions tables (its objectName, which is also how the window finds it again), the font
// and width its kind needs, and its initial visibility; the captions come afterwards from
// the text catalogue (captions.h).

#include <QString>

#include "setup/ui/entry_field.h"
#include "setup/ui/marker_shape.h"
#include "setup/ui/wrapping_label.h"

class QComboBox;
class QGridLayout;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace rz {

// Long captions wrap at this many average characters.
inline constexpr int Caption_wrap_chars = 58;

QLabel* Make_label(QWidget* parent, const char* name);
Wrapping_label* Make_caption(QWidget* parent, const char* name,
                             int wrap_chars = Caption_wrap_chars);
// A field the user types into, at most typing_limit characters: figures in the fixed-pitch
// face, since the instrument's texts are padded with spaces; wide enough for width_chars.
Entry_field* Make_field(QWidget* parent, const char* name, int typing_limit, int width_chars = 8);
// A field that only shows what the instrument reports.
QLineEdit* Make_display(QWidget* parent, const char* name, int width_chars = 8);
QComboBox* Make_list(QWidget* parent, const char* name);
// lblAddText_<index>, already showing its code.
QLabel* Make_code_label(QWidget* parent, int index);
QPushButton* Make_button(QWidget* parent, const char* name);
// "<<", "<", ">", ">>": as narrow as their symbol allows, a comfortable target still.
QToolButton* Make_step_button(QWidget* parent, const char* name);
QRadioButton* Make_option(QWidget* parent, const char* name);
QGroupBox* Make_frame(QWidget* parent, const char* name);
// Line7_<index>, a horizontal separator.
QFrame* Make_line(QWidget* parent, int index);
// Hidden until a check fails, in red; it keeps its room so nothing moves when it shows.
QLabel* Make_error_label(QWidget* parent, const char* name);
Marker_shape* Make_marker(QWidget* parent, const char* name);
// A Send button with its marker at its left, as one row.
QHBoxLayout* Send_row(QPushButton* send, Marker_shape* marker);

// Columns of a tab's grid: caption, field, parameter code, then the Send buttons.
inline constexpr int Caption_column = 0, Field_column = 1, Code_column = 2, Send_column = 3;
void Add_field_row(QGridLayout* grid, int row, QWidget* caption, QWidget* field, QWidget* code);
// The grid of a parameter tab; End_tab_grid gives the spare room to an empty last row and
// column, so the rows stay together at the top left.
QGridLayout* Tab_grid(QWidget* tab);
void End_tab_grid(QGridLayout* grid);

// The control keeps its place in the layout while hidden (test controls that come and go).
void Keep_room_when_hidden(QWidget* widget);
// The width of chars figures of the widget's font plus its frame, for text fields.
int Field_width(const QLineEdit* field, int chars);

} // namespace rz

#include "analog_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "setup/ui/controls.h"
#include "setup/ui/wrapping_label.h"

namespace rz {

namespace {
constexpr int Adjustment_code = 29; // "(OFFSET)", for both rows
}

Analog_tab::Analog_tab(QWidget* parent) : QWidget(parent) {
    QGridLayout* grid = Tab_grid(this);
    // Rows, each followed by one of the separator lines Line7_6 to Line7_11. The line between
    // the two adjustment rows stops short of their shared code, which it would cross.
    int row = 0, line = 6;
    auto add_line = [&](int columns = Send_column) {
        grid->addWidget(Make_line(this, line++), row++, 0, 1, columns);
    };

    Add_field_row(grid, row++, Make_caption(this, "Label37"), Make_field(this, "FsAna", 7),
                  Make_code_label(this, 25));
    add_line();
    Add_field_row(grid, row++, Make_caption(this, "Label38"), Make_list(this, "TipoAna"),
                  Make_code_label(this, 26));
    add_line();
    Add_field_row(grid, row++, Make_caption(this, "Label39"), Make_list(this, "CampoAna"),
                  Make_code_label(this, 27));
    add_line();

    const int first_adjustment = row;
    grid->addWidget(Make_caption(this, "Label40"), row, Caption_column);
    grid->addLayout(build_adjustment("Label46", "Command18", "Command4", "OffZero", "Command5",
                                     "Command19", "Label48"),
                    row++, Field_column, Qt::AlignLeft);
    add_line(Code_column);
    grid->addWidget(Make_caption(this, "Label41"), row, Caption_column);
    grid->addLayout(build_adjustment("Label47", "Command20", "Command6", "OffFS", "Command7",
                                     "Command21", "Label49"),
                    row++, Field_column, Qt::AlignLeft);
    grid->addWidget(Make_code_label(this, Adjustment_code), first_adjustment, Code_column,
                    row - first_adjustment, 1);
    add_line();

    Add_field_row(grid, row++, Make_caption(this, "Label59"), Make_field(this, "RifZero", 7),
                  Make_code_label(this, 28));
    add_line();

    grid->addLayout(Send_row(Make_button(this, "Command16"), Make_marker(this, "Shape12")), 0,
                    Send_column, row, 1, Qt::AlignVCenter);
    grid->addWidget(Make_error_label(this, "Label61"), row++, 0, 1, Send_column + 1);
    End_tab_grid(grid);
}

// "-  <<  <  >  >>  +". The count itself is not shown: the user watches the meter on the
// output, and the count goes to the instrument with each press.
QLayout* Analog_tab::build_adjustment(const char* minus, const char* down20, const char* down1,
                                      const char* field, const char* up1, const char* up20,
                                      const char* plus) {
    auto* row = new QHBoxLayout;
    row->addWidget(Make_label(this, minus));
    for (const char* button : {down20, down1})
        row->addWidget(Make_step_button(this, button));
    QLineEdit* count = Make_field(this, field, 5);
    count->hide();
    row->addWidget(count);
    for (const char* button : {up1, up20})
        row->addWidget(Make_step_button(this, button));
    row->addWidget(Make_label(this, plus));
    return row;
}

} // namespace rz

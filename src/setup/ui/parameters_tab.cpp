/*
 * Lays out the parameters tab: five text field rows, each with a caption, a field of its maximum
 * length and code label 8 to 12, then Send beside them and the error label below.
 */
#include "parameters_tab.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "setup/ui/controls.h"
#include "setup/ui/wrapping_label.h"

namespace rz {

Parameters_tab::Parameters_tab(QWidget* parent) : QWidget(parent) {
    QGridLayout* grid = Tab_grid(this);
    struct Row {
        const char* caption;
        const char* field;
        int max_length;
        int code;
    };
    constexpr Row Rows[] = {
        {"Label20", "Filtro", 1, 8},    {"Label21", "Stabilità", 1, 9},
        {"Label22", "Autozero", 4, 10}, {"Label23", "Inseguimento", 1, 11},
        {"Label66", "ZeroBand", 3, 12},
    };
    int row = 0;
    for (const Row& r : Rows)
        Add_field_row(grid, row++, Make_caption(this, r.caption),
                      Make_field(this, r.field, r.max_length), Make_code_label(this, r.code));
    // The loop leaves row at 5, so Send spans rows 0 to 4 and the error label takes row 5 across
    // every column through Send_column.
    grid->addLayout(Send_row(Make_button(this, "Command13"), Make_marker(this, "Shape10")), 0,
                    Send_column, row, 1, Qt::AlignVCenter);
    grid->addWidget(Make_error_label(this, "Label60"), row++, 0, 1, Send_column + 1);
    End_tab_grid(grid);
}

} // namespace rz

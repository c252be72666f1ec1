/*
 * Lays out the serial tab: eight rows, each with a caption, a list or text field and code label 17
 * to 24, then the Send button beside them and the error label below.
 */
#include "serial_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "setup/ui/controls.h"
#include "setup/ui/wrapping_label.h"

namespace rz {

Serial_tab::Serial_tab(QWidget* parent) : QWidget(parent) {
    QGridLayout* grid = Tab_grid(this);
    struct Row {
        const char* caption;
        const char* control;
        int max_length; // 0 for lists
        int code;
    };
    constexpr Row Rows[] = {
        {"Label33", "Baud", 0, 17},     {"Label34", "ModSer", 0, 18},
        {"Label35", "Indir", 2, 19},    {"Label36", "RiRis", 3, 20},
        {"Label62", "DatiCom1", 0, 21}, {"Label63", "ProtoCom2", 0, 22},
        {"Label64", "AddrCom2", 3, 23}, {"Label65", "BRCom2", 0, 24},
    };
    int row = 0;
    for (const Row& r : Rows) {
        // max_length 0 picks a list; the casts give both branches of the conditional one type.
        QWidget* control = r.max_length == 0
                               ? static_cast<QWidget*>(Make_list(this, r.control))
                               : static_cast<QWidget*>(Make_field(this, r.control, r.max_length));
        Add_field_row(grid, row++, Make_caption(this, r.caption), control,
                      Make_code_label(this, r.code));
    }
    grid->addLayout(Send_row(Make_button(this, "Command15"), Make_marker(this, "Shape4")), 0,
                    Send_column, row, 1, Qt::AlignVCenter);
    // row is 8 after the loop; Label53 is one of the notices Send_buttons hides when Timer2 runs
    // out.
    grid->addWidget(Make_error_label(this, "Label53"), row++, 0, 1, Send_column + 1);
    End_tab_grid(grid);
}

} // namespace rz

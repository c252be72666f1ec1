/*
 * Builds the Configuration tab on the shared tab grid. Four datasheet rows share one Send button
 * and marker that span their rows, with a button beneath them. Below a rule come the division and
 * operating-mode lists, each with its own Send row, then two read-only live displays and an error
 * label across every column. Row indices are counted by hand, so a row inserted above moves every
 * span placed after it.
 */
#include "configuration_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "setup/ui/controls.h"
#include "setup/ui/wrapping_label.h"

namespace rz {

namespace {

// A plain sunken rule. Unlike Make_line's lines, it gets no object name.
QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

Configuration_tab::Configuration_tab(QWidget* parent) : QWidget(parent) {
    QGridLayout* grid = Tab_grid(this);
    struct Row {
        const char* caption;
        const char* field;
        int code;
    };
    // The datasheet block, sent together by Command12.
    constexpr Row Datasheet[] = {
        {"Label3", "Capac", 0},
        {"Label11", "Sensib", 1},
        {"Label12", "Teonet", 2},
        {"Label13", "Teotara", 3},
    };
    int row = 0;
    for (const Row& r : Datasheet)
        Add_field_row(grid, row++, Make_caption(this, r.caption), Make_field(this, r.field, 7),
                      Make_code_label(this, r.code));
    // The Send layout spans rows 0 to row-1, exactly the four datasheet rows, and is centred
    // between them.
    grid->addLayout(Send_row(Make_button(this, "Command12"), Make_marker(this, "Shape8")), 0,
                    Send_column, row, 1, Qt::AlignVCenter);
    // Command28 takes two columns from the field column, on the row after the datasheet rows.
    grid->addWidget(Make_button(this, "Command28"), row++, Field_column, 1, 2, Qt::AlignLeft);

    grid->addWidget(Separator(this), row++, 0, 1, Send_column + 1);
    Add_field_row(grid, row, Make_caption(this, "Label14"), Make_list(this, "ValDiv"),
                  Make_code_label(this, 4));
    // Add_field_row does not advance row, so the Send row lands on the list's own row before the
    // increment.
    grid->addLayout(Send_row(Make_button(this, "Command26"), Make_marker(this, "Shape9")), row++,
                    Send_column);
    Add_field_row(grid, row, Make_caption(this, "Label56"), Make_list(this, "OpMode"),
                  Make_code_label(this, 7));
    grid->addLayout(Send_row(Make_button(this, "Command27"), Make_marker(this, "Shape7")), row++,
                    Send_column);

    // Live values, for reference while calibrating.
    grid->addWidget(Separator(this), row++, 0, 1, Send_column + 1);
    Add_field_row(grid, row++, Make_caption(this, "Label15"), Make_display(this, "MilliV"),
                  Make_code_label(this, 5));
    Add_field_row(grid, row++, Make_caption(this, "Label44"), Make_display(this, "Punti"),
                  Make_code_label(this, 6));
    // The error label spans every column up to and including the Send column.
    grid->addWidget(Make_error_label(this, "Label9"), row++, 0, 1, Send_column + 1);
    End_tab_grid(grid);
}

} // namespace rz

/*
 * Lays out the relay outputs tab as a grid. A header row names the two outputs, then each setting
 * gets a row with its caption, a control per output and separator lines between rows. The four
 * list settings share one code label stretched over their rows, while each text field row has its
 * own. Send with its marker fills the last column beside every row, and the error label closes the
 * grid.
 */
#include "outputs_tab.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "setup/ui/controls.h"
#include "setup/ui/wrapping_label.h"

namespace rz {

namespace {

// Columns of this tab: caption, output 1, output 2, parameter code, Send.
constexpr int Output1 = 1, Output2 = 2, Code = 3, Send = 4;

struct Row {
    const char* caption;
    const char* output1;
    const char* output2;
    // Given to Make_field as the field's length; 0 makes Control build a list instead.
    int max_length; // 0 for lists
};

// The four lists make up one configuration word per output, hence one code for all four.
constexpr Row Lists[] = {
    {"Label25", "NeLor1", "NeLor2", 0},
    {"Label31", "ApCh1", "ApCh2", 0},
    {"Label43", "PoNe1", "PoNe2", 0},
    {"Label32", "NoSta1", "NoSta2", 0},
};
constexpr int Lists_code = 13;

struct Field_row {
    Row row;
    int code;
};
constexpr Field_row Fields[] = {
    {{"Label26", "Iste1", "Iste2", 6}, 14},
    {{"Label27", "Disab1", "Disab2", 3}, 15},
    {{"Label28", "RiEcc1", "RiEcc2", 3}, 16},
};

QWidget* Control(QWidget* parent, const char* name, int max_length) {
    if (max_length == 0) return Make_list(parent, name);
    return Make_field(parent, name, max_length);
}

} // namespace

Outputs_tab::Outputs_tab(QWidget* parent) : QWidget(parent) {
    QGridLayout* grid = Tab_grid(this);
    grid->addWidget(Make_label(this, "Label29"), 0, Output1);
    grid->addWidget(Make_label(this, "Label30"), 0, Output2);

    // Rows and the separator lines Line7_0 to Line7_5 between them alternate.
    int row = 1, line = 0;
    // Puts a separator before every row but the first, spanning only columns 0 to 2 so the code
    // column stays free, and returns the settings' row. Traced: lists on rows 1, 3, 5 and 7,
    // fields on 9, 11 and 13, lines on rows 2 to 12, with row left at 14.
    auto add_row = [&](const Row& r) {
        if (row > 1) grid->addWidget(Make_line(this, line++), row++, 0, 1, Code);
        grid->addWidget(Make_caption(this, r.caption), row, 0);
        grid->addWidget(Control(this, r.output1, r.max_length), row, Output1, Qt::AlignLeft);
        grid->addWidget(Control(this, r.output2, r.max_length), row, Output2, Qt::AlignLeft);
        return row++;
    };
    const int first = row;
    for (const Row& r : Lists)
        add_row(r);
    // row - first is 7: the four lists and the three lines between them.
    grid->addWidget(Make_code_label(this, Lists_code), first, Code, row - first, 1);
    for (const Field_row& f : Fields)
        grid->addWidget(Make_code_label(this, f.code), add_row(f.row), Code);

    // Spans rows 1 to 13, beside every setting and line.
    grid->addLayout(Send_row(Make_button(this, "Command14"), Make_marker(this, "Shape11")), 1, Send,
                    row - 1, 1, Qt::AlignVCenter);
    grid->addWidget(Make_error_label(this, "Label58"), row++, 0, 1, Send + 1);
    End_tab_grid(grid);
}

} // namespace rz

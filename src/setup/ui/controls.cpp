/*
 * Factories for the setup tabs' widgets and for the grid they go into. Each Make_ function creates
 * a child of the given parent and sets its object name, the name that captions and accessible
 * names later look up by, together with its look. Tab_grid starts a tab's grid, Add_field_row and
 * Send_row fill its caption, field, code and Send columns, and End_tab_grid closes it with
 * stretch. Error labels and markers start hidden but keep their room, so showing them later does
 * not move the layout.
 */
#include "controls.h"

#include <QComboBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "setup/ui/entry_field.h"
#include "setup/ui/marker_shape.h"
#include "setup/ui/parameter_codes.h"
#include "setup/ui/wrapping_label.h"
#include "widgets/fixed_pitch_font.h"

namespace rz {

namespace {

const QColor Error_colour(200, 0, 0);

// The object name is set before the widget is returned, so findChild by that name finds it from
// then on.
template <class W> W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QString Name(const char* name) {
    return QString::fromUtf8(name);
}

} // namespace

// A hidden widget keeps its space, so showing it later does not shift the rows below it.
void Keep_room_when_hidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// The width is the advance of chars zeros, plus frame and inner margin on both sides, plus the
// text margins and 2 more pixels. For example, with 7 chars, zeros 7 px wide, a frame of 1 and no
// text margins: 49 + 2*(1+2) + 0 + 2 = 57.
int Field_width(const QLineEdit* field, int chars) {
    // QLineEdit keeps 2 pixels of its own either side of the text, inside the frame.
    constexpr int Inner_margin = 2;
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    const QMargins text = field->textMargins();
    return field->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) +
           2 * (frame + Inner_margin) + text.left() + text.right() + 2;
}

// A null code leaves that row's code column empty.
void Add_field_row(QGridLayout* grid, int row, QWidget* caption, QWidget* field, QWidget* code) {
    grid->addWidget(caption, row, Caption_column);
    grid->addWidget(field, row, Field_column, Qt::AlignLeft | Qt::AlignVCenter);
    if (code) grid->addWidget(code, row, Code_column);
}

QGridLayout* Tab_grid(QWidget* tab) {
    auto* grid = new QGridLayout(tab);
    // The gap between columns is two average character widths of the tab's font.
    grid->setHorizontalSpacing(tab->fontMetrics().averageCharWidth() * 2);
    return grid;
}

void End_tab_grid(QGridLayout* grid) {
    // An empty extra row and column past the last ones take all the stretch, which keeps the
    // content at the top left.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(grid->columnCount(), 1);
}

QLabel* Make_label(QWidget* parent, const char* name) {
    auto* label = Named(new QLabel(parent), Name(name));
    // Plain text, so a caption that contains markup is shown as it is written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

Wrapping_label* Make_caption(QWidget* parent, const char* name, int wrap_chars) {
    return Named(new Wrapping_label(wrap_chars, parent), Name(name));
}

namespace {

// Figures in a fixed pitch, to the right as a column of numbers is read, whether or not the
// instrument's text came padded.
void Fit_figures(QLineEdit* field, int width_chars) {
    // The fixed-pitch font keeps the point size the field actually resolved to. The width is
    // computed after this, so it measures the new font's digits.
    field->setFont(Fixed_pitch_font(QFontInfo(field->font()).pointSize()));
    field->setFixedWidth(Field_width(field, width_chars));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

Entry_field* Make_field(QWidget* parent, const char* name, int typing_limit, int width_chars) {
    auto* field = Named(new Entry_field(typing_limit, parent), Name(name));
    Fit_figures(field, width_chars);
    return field;
}

QLineEdit* Make_display(QWidget* parent, const char* name, int width_chars) {
    auto* field = Named(new QLineEdit(parent), Name(name));
    Fit_figures(field, width_chars);
    field->setReadOnly(true);
    // A click still selects it for copying; the Tab key passes it by, there is nothing to type.
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

QComboBox* Make_list(QWidget* parent, const char* name) {
    auto* list = Named(new QComboBox(parent), Name(name));
    // Refilled in the other language at load: the width follows the longest entry.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

// The object name comes from Parameter_code_label_name(index) and the text from
// Parameter_code(index).
QLabel* Make_code_label(QWidget* parent, int index) {
    auto* label = Make_label(parent, Parameter_code_label_name(index).c_str());
    label->setText(QString::fromUtf8(Parameter_code(index).data(),
                                     static_cast<qsizetype>(Parameter_code(index).size())));
    return label;
}

QPushButton* Make_button(QWidget* parent, const char* name) {
    auto* button = Named(new QPushButton(parent), Name(name));
    // With autoDefault off, the button never becomes a dialog's default when it takes focus.
    button->setAutoDefault(false);
    return button;
}

QToolButton* Make_step_button(QWidget* parent, const char* name) {
    auto* button = Named(new QToolButton(parent), Name(name));
    // At least twice the line height wide, so a one-character step caption still gives a button
    // that is easy to hit.
    button->setMinimumWidth(button->fontMetrics().height() * 2);
    // Takes focus both by Tab and by click, so the step buttons can be worked from the keyboard.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QRadioButton* Make_option(QWidget* parent, const char* name) {
    return Named(new QRadioButton(parent), Name(name));
}

QGroupBox* Make_frame(QWidget* parent, const char* name) {
    return Named(new QGroupBox(parent), Name(name));
}

QFrame* Make_line(QWidget* parent, int index) {
    // Named "Line7_<index>", the numbering that the analog tab's line counter follows.
    auto* line = Named(new QFrame(parent), QStringLiteral("Line7_%1").arg(index));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Red and bold, hidden at start but keeping its room.
QLabel* Make_error_label(QWidget* parent, const char* name) {
    QLabel* label = Make_label(parent, name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Error_colour);
    label->setPalette(palette);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    Keep_room_when_hidden(label);
    label->hide();
    return label;
}

Marker_shape* Make_marker(QWidget* parent, const char* name) {
    auto* marker = Named(new Marker_shape(parent), Name(name));
    // Hidden until an edit lights it through Show_change_mark.
    marker->hide();
    return marker;
}

// The marker sits left of its Send button; the stretch after them keeps the pair together at the
// left of the cell.
QHBoxLayout* Send_row(QPushButton* send, Marker_shape* marker) {
    auto* row = new QHBoxLayout;
    row->addWidget(marker, 0, Qt::AlignVCenter);
    row->addWidget(send);
    row->addStretch(1);
    return row;
}

} // namespace rz

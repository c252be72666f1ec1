/*
 * Builds the setup window's status column from top to bottom: the weight with its caption, the
 * display choice beside the state lamps, the address, inputs, version and set-point boxes, and the
 * setup button at the foot. The builders create widgets under their object names. Only the weight
 * caption and its display are kept as members, so that show_weight_caption can rename them.
 */
#include "status_area.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/fixed_pitch_font.h"
#include "setup/ui/controls.h"
#include "setup/ui/lamp_shape.h"
#include "setup/ui/marker_shape.h"

namespace rz {

namespace {

// Red weight figures; both output lamps share one colour, while the net and stable lamps each have
// their own.
const QColor Weight_colour(200, 0, 0);
const QColor Output_lamp(220, 40, 20);
const QColor Net_lamp(230, 180, 0);
const QColor Stable_lamp(0, 170, 60);

// Room for a padded weight or "ERRORE" with a figure to spare.
constexpr int Weight_chars = 9;
constexpr int Weight_point_size = 22;

void Add_lamp(QGridLayout* grid, int row, QWidget* parent, const char* shape, const char* label,
              const QColor& colour) {
    auto* lamp = new Lamp_shape(colour, parent);
    lamp->setObjectName(QString::fromUtf8(shape));
    QLabel* caption = Make_label(parent, label);
    // The caption is handed to the lamp as well as placed beside it.
    lamp->set_label(caption);
    grid->addWidget(lamp, row, 0);
    grid->addWidget(caption, row, 1);
}

void Add_box_row(QGridLayout* grid, int row, QWidget* parent, const char* label, QWidget* box) {
    grid->addWidget(Make_label(parent, label), row, 0);
    grid->addWidget(box, row, 1, Qt::AlignLeft);
}

} // namespace

Status_area::Status_area(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Status_area"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(build_weight());
    auto* frames = new QHBoxLayout;
    frames->addWidget(build_display_choice());
    frames->addWidget(build_lamps());
    column->addLayout(frames);
    column->addWidget(build_boxes());
    column->addStretch(1);
    QPushButton* setup = Make_button(this, "Command1");
    // Half as tall again as its size hint: 24 pixels become 36. The stretch added above keeps it
    // at the bottom of the column.
    setup->setMinimumHeight(setup->sizeHint().height() * 3 / 2);
    column->addWidget(setup);
}

QWidget* Status_area::build_weight() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    Label1_ = Make_label(box, "Label1");
    QFont bold = Label1_->font();
    bold.setBold(true);
    Label1_->setFont(bold);
    Peso_ = Make_display(box, "Peso");
    Peso_->setFont(Fixed_pitch_font(Weight_point_size, true));
    // Fixed to the width Field_width gives for 9 characters, so the box keeps its size whatever
    // weight it shows.
    Peso_->setFixedWidth(Field_width(Peso_, Weight_chars));
    Peso_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the text role is recoloured; the other roles keep the widget's palette.
    QPalette palette = Peso_->palette();
    palette.setColor(QPalette::Text, Weight_colour);
    Peso_->setPalette(palette);
    // A mnemonic in Label1's text moves the focus to Peso.
    Label1_->setBuddy(Peso_);
    layout->addWidget(Label1_);
    layout->addWidget(Peso_);
    return box;
}

QWidget* Status_area::build_display_choice() {
    QGroupBox* frame = Make_frame(this, "Frame2");
    auto* layout = new QVBoxLayout(frame);
    // There is no Option3 in this group.
    for (const char* name : {"Option1", "Option2", "Option4"})
        layout->addWidget(Make_option(frame, name));
    return frame;
}

QWidget* Status_area::build_lamps() {
    QGroupBox* frame = Make_frame(this, "Frame1");
    auto* grid = new QGridLayout(frame);
    Add_lamp(grid, 0, frame, "Shape1", "Label2", Output_lamp);
    Add_lamp(grid, 1, frame, "Shape2", "Label7", Output_lamp);
    Add_lamp(grid, 2, frame, "Shape3", "Label8", Net_lamp);
    Add_lamp(grid, 3, frame, "Shape5", "Label10", Stable_lamp);
    // The captions in column 1 take the spare width; the lamps keep their own.
    grid->setColumnStretch(1, 1);
    return frame;
}

// Address, inputs and version, then the set-points with their Send button.
QWidget* Status_area::build_boxes() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    Add_box_row(grid, 0, box, "Label4", Make_display(box, "IndStr", 3));
    Add_box_row(grid, 1, box, "Label24", Make_display(box, "Ingresso1", 3));
    Add_box_row(grid, 2, box, "Label54", Make_display(box, "Ingresso2", 3));
    Add_box_row(grid, 3, box, "Label55", Make_display(box, "Versione", 4));

    auto* line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Row 4: a sunken line across both columns, between the readings above and the set-points
    // below.
    grid->addWidget(line, 4, 0, 1, 2);

    Add_box_row(grid, 5, box, "Label5", Make_field(box, "Set1", 7));
    Add_box_row(grid, 6, box, "Label6", Make_field(box, "Set2", 7));
    // Send with its marker goes in the value column under Set2, at row 7.
    grid->addLayout(Send_row(Make_button(box, "Command17"), Make_marker(box, "Shape6")), 7, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

void Status_area::show_weight_caption(const QString& caption) {
    Label1_->setText(caption);
    // Trimmed, so leading or trailing spaces in the caption reach Label1's text but not the
    // accessible name.
    Peso_->setAccessibleName(caption.trimmed());
}

} // namespace rz

#include "calibration_tab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "setup/ui/controls.h"

namespace rz {

Calibration_tab::Calibration_tab(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->addWidget(build_zero());
    column->addWidget(build_full_scale());
    column->addStretch(1);
}

// The instructions read as one sentence around the button or field.
QWidget* Calibration_tab::build_zero() {
    QGroupBox* frame = Make_frame(this, "Frame3");
    auto* row = new QHBoxLayout(frame);
    row->addWidget(Make_label(frame, "Label16"));
    QPushButton* zero = Make_button(frame, "Command2");
    QFont bold = zero->font();
    bold.setBold(true);
    zero->setFont(bold);
    row->addWidget(zero);
    row->addWidget(Make_label(frame, "Label17"));
    row->addStretch(1);
    return frame;
}

// The sample weight's error sits under its sentence, where the eye is after the press.
QWidget* Calibration_tab::build_full_scale() {
    QGroupBox* frame = Make_frame(this, "Frame4");
    auto* column = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    row->addWidget(Make_label(frame, "Label18"));
    row->addWidget(Make_field(frame, "Campione", 7));
    row->addWidget(Make_label(frame, "Label19"));
    row->addWidget(Make_button(frame, "Command3"));
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(Make_error_label(frame, "SampleError"));
    return frame;
}

} // namespace rz

/*
 * Builds the About dialog in code: a white window with centred labels around one large picture and
 * a row of three small ones, fixed to its contents' size. Each time the dialog is shown, the
 * version text is filled in and the single-shot timer restarts. The timer running out and a mouse
 * press on the dialog both accept it.
 */
#include "about_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "monitor/instrument_picture.h"
#include "raduzeze_version.h"
#include "widgets/ui_text.h"

namespace rz {
namespace {

// The About texts read the same in both languages; the Italian column is as good as any.
constexpr Language Same_in_both = Language::Italian;
constexpr int Shown_ms = 8000;

Instrument_picture* new_picture(QWidget* parent, const char* name, QSize size) {
    auto* picture = new Instrument_picture(parent, size);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setCursor(Qt::ArrowCursor); // nothing to double-click here
    return picture;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(Ui_text("frmAbout.title", Same_in_both));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0x1f, 0x3a, 0x68));
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 20);
    // add_label adds to this->layout(), the QVBoxLayout just created on this dialog, so the labels
    // and pictures stack in the order of these calls.
    Label1_ = add_label("Label1", 16, true);
    layout->addWidget(new_picture(this, "Image2", Picture_size * 2), 0, Qt::AlignHCenter);
    Label2_ = add_label("Label2", 10, false);

    auto* bus = new QHBoxLayout;
    bus->addStretch();
    for (const char* name : {"Image4", "Image5", "Image6"})
        bus->addWidget(new_picture(this, name, Picture_size));
    bus->addStretch();
    layout->addLayout(bus);

    Label3_ = add_label("Label3", 12, true);
    Version_ = add_label("Version", 10, false);
    // SetFixedSize makes the window take its layout's size and stops the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setSingleShot(true);
    // Single-shot and restarted in showEvent, so each show gets its full eight seconds.
    Timer1_->setInterval(Shown_ms);
    connect(Timer1_, &QTimer::timeout, this, &QDialog::accept);
}

QLabel* frmAbout::add_label(const char* name, int point_size, bool bold) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    // Version gets its text only when the window is shown.
    if (std::string_view(name) != "Version")
        label->setText(Ui_text(std::string("frmAbout.") + name, Same_in_both));
    QFont font = label->font();
    font.setPointSize(point_size);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    this->layout()->addWidget(label);
    return label;
}

void frmAbout::showEvent(QShowEvent* event) {
    // The text is rebuilt on every show, and the timer starts before the base class handles the
    // event.
    Version_->setText(Ui_text("frmAbout.Version", Same_in_both) + QStringLiteral(RZ_VERSION));
    Timer1_->start();
    QDialog::showEvent(event);
}

void frmAbout::mousePressEvent(QMouseEvent*) {
    // A press closes the dialog with accept, as the timer does, so both ways end alike for the
    // caller.
    accept();
}

} // namespace rz

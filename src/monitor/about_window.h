#pragma once
// The About window: name, version and maker. It closes itself after eight seconds or at
// the first click, whichever comes first.

#include <QDialog>

class QLabel;
class QTimer;

namespace rz {

class Instrument_picture;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* Label1() const { return Label1_; }
    QLabel* Label2() const { return Label2_; }
    QLabel* Label3() const { return Label3_; }
    QLabel* Version() const { return Version_; }
    QTimer* Timer1() const { return Timer1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* add_label(const char* name, int point_size, bool bold);

    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Version_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

} // namespace rz

#pragma once
// Dialog_passw: the access code for clearing the instrument's memory. OK closes it only with
// the right code; a wrong one gets its message and the dialog stays for another try.

#include <QDialog>
#include <functional>

#include "core/language.h"

class QLineEdit;
class QPushButton;

namespace rz {

class Password_dialog : public QDialog {
    Q_OBJECT
public:
    // `accepted_code` judges the typed text.
    Password_dialog(Language language, std::function<bool(const QString&)> accepted_code,
                    QWidget* parent = nullptr);

    QLineEdit* dato_pass() const { return dato_pass_; }
    QPushButton* OKButton() const { return OK_; }
    QPushButton* CancelButton() const { return Cancel_; }
    // The text typed when OK closed the dialog with the right code.
    const QString& Reset_code() const { return reset_code_; }
    bool granted() const { return result() == Accepted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void try_code();

    Language language_;
    std::function<bool(const QString&)> accepted_code_;
    QLineEdit* dato_pass_ = nullptr;
    QPushButton* OK_ = nullptr;
    QPushButton* Cancel_ = nullptr;
    QString reset_code_;
};

} // namespace rz

#pragma once
// A modal question with two answers: the leave question (DialogA: OK / "NO (Reset)") and the
// datasheet calibration question after a zero calibration (modteor: OK / NO). Closing it any
// other way is an answer of its own.

#include <QDialog>
#include <string_view>

#include "core/language.h"

class QLabel;
class QPushButton;

namespace rz {

class Question_dialog : public QDialog {
    Q_OBJECT
public:
    enum Answer { Closed = 0, Ok = 1, No = 2 };

    // Captions from the catalogue rows "<window>.title", ".Label1", ".OKButton",
    // ".CancelButton".
    Question_dialog(std::string_view window, Language language, QWidget* parent = nullptr);

    Answer answer() const { return answer_; }
    QPushButton* OKButton() const { return OK_; }
    QPushButton* CancelButton() const { return Cancel_; }

    // Shows the question modally and returns the answer.
    static Answer Ask(std::string_view window, Language language, QWidget* parent);

private:
    Answer answer_ = Closed;
    QPushButton* OK_ = nullptr;
    QPushButton* Cancel_ = nullptr;
};

} // namespace rz

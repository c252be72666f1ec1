#pragma once
// A modal question with two answers: the leave question (DialogA: OK / "NO (Reset)") and the
// datasheet calibration question after a zero calibration (modteor: OK / NO). Closing it any
// other way is an answer of its own. A question may also be taken back with a third button
// (Esc presses it), and one whose safe answer is no has NO as its default; one where both
// answers act has the third button as its default.

#include <QDialog>
#include <string_view>

#include "core/language.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rz {

class Question_dialog : public QDialog {
    Q_OBJECT
public:
    enum Answer { Closed = 0, Ok = 1, No = 2, Cancel = 3 };
    enum Option { Plain = 0, With_cancel = 1, No_by_default = 2, Cancel_by_default = 4 };

    // Captions from the catalogue rows "<window>.title", ".Label1", ".OKButton",
    // ".CancelButton", and ".AbortButton" for the third button of With_cancel.
    Question_dialog(std::string_view window, Language language, QWidget* parent = nullptr,
                    int options = Plain);

    Answer answer() const { return answer_; }
    QPushButton* OKButton() const { return OK_; }
    QPushButton* CancelButton() const { return Cancel_; }
    // The third button; none without With_cancel.
    QPushButton* AbortButton() const { return Abort_; }
    // A line under the question; hidden while empty.
    void set_note(const QString& note);

    // Shows the question modally and returns the answer.
    static Answer Ask(std::string_view window, Language language, QWidget* parent,
                      int options = Plain);

protected:
    // Esc takes the question back where it can be; the close box stays an answer of its own.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void add_abort(QVBoxLayout* layout, const QString& caption);
    // The button Enter presses and the focus starts on.
    void make_default(QPushButton* button);

    Answer answer_ = Closed;
    QPushButton* OK_ = nullptr;
    QPushButton* Cancel_ = nullptr;
    QPushButton* Abort_ = nullptr;
    QLabel* note_ = nullptr;
};

} // namespace rz

#pragma once
// A small modal dialog offering one choice among a few option buttons, with OK and Cancel:
// the common shape of the COM port and the language dialogs. Choosing changes only the
// dialog; the caller reads the choice and whether OK closed it.

#include <QDialog>
#include <string_view>
#include <vector>

#include "core/language.h"

class QPushButton;
class QRadioButton;

namespace rz {

class Choice_dialog : public QDialog {
    Q_OBJECT
public:
    QRadioButton* Option(int number) const { return options_.at(number - 1); }
    QPushButton* OKButton() const { return OK_; }
    QPushButton* CancelButton() const { return Cancel_; }
    // True once OK has closed the dialog.
    bool confirmed() const { return result() == Accepted; }

protected:
    // Captions come from the catalogue rows "<window>.title", "<window>.Option1".. and
    // "<window>.OKButton" / "<window>.CancelButton".
    Choice_dialog(std::string_view window, int options, Language language, QWidget* parent);

    // Number (from 1) of the option button that is selected.
    int chosen() const;
    // Selects an option button; a number that has none selects Option1.
    void choose(int number);

private:
    std::vector<QRadioButton*> options_;
    QPushButton* OK_ = nullptr;
    QPushButton* Cancel_ = nullptr;
};

} // namespace rz

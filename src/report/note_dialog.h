#pragma once
// Note: the dialog for the report notes, a free text printed on the report's date line (the
// customer, the plant). It starts from the notes given and hands back the text only when OK
// is pressed; closing it any other way changes nothing.

#include <QDialog>
#include <optional>
#include <string>

#include "core/language.h"

class QLineEdit;
class QPushButton;

namespace rz {

class Note : public QDialog {
    Q_OBJECT
public:
    // One line of at most this many characters: with "Date " and a ten-character date before
    // it, the notes then end by the column where the report's values end.
    static constexpr int Notes_limit = 64;

    Note(const std::string& notes, Language language, QWidget* parent = nullptr);

    QLineEdit* Text1() const { return Text1_; }
    QPushButton* OKButton() const { return OK_; }
    // The text OK confirmed; none while the dialog is open or when it was closed otherwise.
    const std::optional<std::string>& confirmed() const { return confirmed_; }

    // Shows the dialog modally over parent; the new notes when OK closed it.
    static std::optional<std::string> Ask(const std::string& notes, Language language,
                                          QWidget* parent);

private:
    QLineEdit* Text1_ = nullptr;
    QPushButton* OK_ = nullptr;
    std::optional<std::string> confirmed_;
};

} // namespace rz

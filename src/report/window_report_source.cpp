/*
 * Builds a Report_source whose callbacks look controls up by object name under form1 on every
 * call, so the report reads the window as it stands when it asks. Captions come from labels, group
 * box titles or, for names with the tab prefix, a tab of SSTab1. Values come from line edits or
 * combo boxes. Any other control type, and any name not found, gives an empty string.
 */
#include "report/window_report_source.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QWidget>

namespace rz {

namespace {

constexpr std::string_view Tab_prefix = "SSTab1.";

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Tab_caption(const QWidget* form1, std::string_view index) {
    const auto* tabs = form1->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    if (!tabs) return {};
    bool ok = false;
    const int tab = Q(index).toInt(&ok);
    // An index that is not an integer gives an empty caption. So does an index past the last tab,
    // because tabText returns an empty text for it.
    return ok ? tabs->tabText(tab).toStdString() : std::string();
}

std::string Caption(const QWidget* form1, std::string_view name) {
    if (name.starts_with(Tab_prefix)) return Tab_caption(form1, name.substr(Tab_prefix.size()));
    const QObject* control = form1->findChild<QObject*>(Q(name));
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text().toStdString();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title().toStdString();
    return {};
}

std::string Value(const QWidget* form1, std::string_view field) {
    const QObject* control = form1->findChild<QObject*>(Q(field));
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text().toStdString();
    // currentText() of a list with nothing selected is empty, as the report wants it.
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText().toStdString();
    return {};
}

} // namespace

Report_source Window_report_source(const QWidget* form1, Language language,
                                   const std::string& notes) {
    Report_source source;
    source.language = language;
    source.date = Short_date_today().toStdString();
    source.notes = notes;
    // The lambdas capture only the pointer, so each call reads the control again rather than a
    // copy of its state.
    source.caption = [form1](std::string_view name) { return Caption(form1, name); };
    source.value = [form1](std::string_view field) { return Value(form1, field); };
    return source;
}

QString Short_date_today() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace rz

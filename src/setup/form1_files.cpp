/*
 * Implements the file flows' view of the setup window for the exchange thread. Each method packs
 * its work into a lambda and hands it to in_window. in_window first flushes the loop's pending
 * changes, then runs the lambda in the window's thread through the thread's ask_window. It returns
 * the lambda's result, or a fallback when none comes back. Message boxes are built from file
 * notices by Box_of. Group checks first look for a field whose text its entry rule would refuse.
 * The busy-cursor state is touched only in the window's thread.
 */
#include "form1_files.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "core/entry_rules.h"
#include "core/texts.h"
#include "files/setup_file.h"
#include "link/exchange_thread.h"
#include "setup/dialogs/setup_file_dialog.h"
#include "setup/ui/field_values.h"
#include "setup/ui/form1.h"
#include "setup/ui/group_controls.h"
#include "setup/ui/outcome_texts.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

struct Box {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// A missing detail reads as an empty string, so a message with fewer details still formats.
QString Detail(const File_message& message, std::size_t index) {
    return index < message.details.size() ? QString::fromStdString(message.details[index])
                                          : QString();
}

Box Box_of(const File_message& message, Language language) {
    const auto ui = [language](const char* key) { return Ui_text(key, language); };
    const QString attention = ui("Msg.file.title");
    switch (message.notice) {
    case File_notice::Save_unread:
        return {QMessageBox::Warning, attention, ui("Msg.save_unread.text")};
    case File_notice::Too_long:
        return {QMessageBox::NoIcon, ui("Msg.program.title"), ui("Msg.file_too_long.text")};
    case File_notice::Open_failed:
        return {QMessageBox::Warning, attention, ui("Msg.open_failed.text") + Detail(message, 0)};
    case File_notice::Write_failed:
        return {QMessageBox::Warning, attention,
                ui("Msg.write_failed.text").arg(Detail(message, 0), Detail(message, 1))};
    case File_notice::Not_setup:
        return {QMessageBox::Warning, attention,
                ui("Msg.not_setup_file.text").arg(Detail(message, 0), Detail(message, 1))};
    case File_notice::Ends_early: {
        QString text = ui("Msg.file_short.text").arg(Detail(message, 0), Detail(message, 1));
        if (message.groups_unwritten) text += "\n" + ui("Msg.file_short.unwritten");
        return {QMessageBox::Warning, attention, text};
    }
    case File_notice::Group_failed: {
        // The text for a failed group comes from the group's own catalogue row, "Msg.load_group."
        // followed by the group key.
        QString text = Ui_text("Msg.load_group." + std::string(Group_key(message.group)), language);
        if (!message.details.empty())
            text +=
                "\n" + ui("Msg.file_bad_value.text").arg(Detail(message, 0), Detail(message, 1));
        return {QMessageBox::NoIcon, ui("Msg.program.title"), text};
    }
    }
    // This is reached only for a notice value outside the listed cases, and gives an empty box
    // with no icon.
    return {};
}

// A field of the group holding a text the user could not have left the field with.
std::optional<std::pair<std::string, std::string>> Unacceptable_field(Form1& window, Group group) {
    // A field that is missing, or is not a line edit, reads as empty text.
    const auto text_of = [&window](std::string_view name) {
        auto* field = window.findChild<QLineEdit*>(QString::fromUtf8(name.data(), name.size()));
        return field ? field->text().toStdString() : std::string();
    };
    for (std::string_view name : Controls_of(group).fields) {
        const Entry_rule* rule = Entry_rule_of(name);
        // The first field whose rule would keep the focus decides; fields without a rule are
        // skipped.
        if (!rule || !Keeps_focus(*rule, text_of)) continue;
        QWidget* field = window.findChild<QWidget*>(QString::fromUtf8(name.data(), name.size()));
        return std::pair{field->accessibleName().toStdString(), text_of(name)};
    }
    return std::nullopt;
}

} // namespace

Form1_files::Form1_files(Form1& window, Exchange_thread& thread, std::function<void()> flush)
    : window_(window), thread_(thread), flush_(std::move(flush)), language_(window.language()) {}

Form1_files::~Form1_files() {
    // Qt stacks override cursors, so one that show_busy set and did not restore would outlive the
    // window unless it is popped here.
    if (busy_) QApplication::restoreOverrideCursor();
}

// The loop's changes so far go first, so the question finds the window as the user sees it.
template <class T> T Form1_files::in_window(std::function<T()> question, T otherwise) {
    flush_();
    return thread_.ask_window<T>(std::move(question)).value_or(std::move(otherwise));
}

void Form1_files::show_busy(bool busy) {
    in_window<bool>(
        [this, busy] {
            // Comparing with busy_ makes repeated calls push and pop the cursor at most once: two
            // show_busy(true) calls in a row leave only one cursor to restore.
            if (busy != busy_) {
                if (busy)
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                else
                    QApplication::restoreOverrideCursor();
                busy_ = busy;
            }
            // While a flow works, offline editing stays as the flow found it; the window set
            // this already when the flow was asked for, and a flow asked for meanwhile starts
            // here after the one before ended.
            window_.set_file_flow_running(busy);
            // The bool only satisfies in_window; the false fallback means the window did not run
            // the lambda.
            return true;
        },
        false);
}

std::string Form1_files::choose_open_name() {
    return in_window<std::string>(
        [this] { return Choose_open_setup_file(&window_, language_).toStdString(); }, {});
}

std::string Form1_files::choose_save_name(const std::string& initial) {
    return in_window<std::string>(
        [this, initial] {
            return Choose_save_setup_file(&window_, language_, QString::fromStdString(initial))
                .toStdString();
        },
        {});
}

void Form1_files::tell(const File_message& message) {
    in_window<bool>(
        [this, message] {
            const Box shown = Box_of(message, language_);
            QMessageBox box(shown.icon, shown.title, shown.text, QMessageBox::Ok, &window_);
            box.setObjectName(QStringLiteral("File_message"));
            box.exec();
            return true;
        },
        false);
}

Param_set Form1_files::fields() {
    return in_window<Param_set>([this] { return window_.field_values(); }, {});
}

void Form1_files::put_values(const std::vector<std::pair<int, std::string>>& lines) {
    in_window<bool>(
        [this, lines] {
            const auto layout = Setup_file_lines();
            for (const auto& [line, value] : lines) {
                const Setup_file_line& at = layout[static_cast<std::size_t>(line - 1)];
                // List fields take the index of the value within their list; other fields take the
                // text as it stands.
                if (at.list)
                    Put_list_index(&window_, at.field, List_index_of(value));
                else
                    Put_field_text(&window_, at.field, value);
            }
            return true;
        },
        false);
}

Checked_group Form1_files::check_group(Group group) {
    return in_window<Checked_group>(
        [this, group] {
            // A field the user could not have left wins over the group's own checks, which run
            // only when every field passes its rule.
            if (auto bad = Unacceptable_field(window_, group)) return Checked_group{{}, bad};
            return Checked_group{window_.check_group(group), {}};
        },
        {});
}

void Form1_files::report(const File_outcome& outcome) {
    in_window<bool>(
        [this, outcome] {
            const QString name = QString::fromStdString(outcome.name);
            // Only the Saved kind shows the saved text; every other kind shows the counts of
            // groups written and failed.
            window_.show_outcome(outcome.kind == File_outcome::Kind::Saved
                                     ? File_saved_text(name, language_)
                                     : Load_done_text(outcome.written, outcome.failed, language_));
            return true;
        },
        false);
}

void Form1_files::restart() {
    // The busy cursor is cleared first, in its own window call. The focus then goes back to the
    // first field, Set1, when the window has it.
    show_busy(false);
    in_window<bool>(
        [this] {
            if (QWidget* first = window_.control("Set1")) first->setFocus();
            return true;
        },
        false);
}

} // namespace rz

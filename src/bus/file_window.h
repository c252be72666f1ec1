#pragma once
// What the setup-file flows ask of the setup window while the loop carries them out: names
// chosen in its file dialog, its message boxes, and its fields. In the program each call
// runs in the window's thread and the loop waits for it, as the old modal dialogs held the
// loop; the flow tests answer from a table.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/language.h"
#include "core/param_set.h"
#include "core/register_map.h"

namespace rz {

// The notices of the flows. Each has its text and title in both languages.
enum class File_notice {
    Save_unread,  // the configuration could not be read before saving
    Too_long,     // the file has more bytes than a setup file can have
    Open_failed,  // the file cannot be opened (detail: the file's name)
    Write_failed, // the file cannot be written (detail: name and the system's reason)
    Not_setup,    // a line is not text (details: the name and the line)
    Ends_early,   // fewer than 39 lines (detail: the name and the lines found)
    // A loaded group was not written (details: none, or the field and the text it would
    // not take from the keyboard, which kept the group from being written).
    Group_failed,
};

struct File_message {
    File_notice notice;
    std::vector<std::string> details;
    Group group = Group::Configuration; // Group_failed only
    // Ends_early during a connected load: the groups the file lacks were not written.
    bool groups_unwritten = false;
    // Group_failed: the group counts in divisions and was not sent, because the division
    // write before it failed.
    bool division_unwritten = false;
};

// What a flow achieved, for the window's status line: a file saved, or a load into the
// instrument finished with the groups it wrote and those it could not.
struct File_outcome {
    enum class Kind { Saved, Loaded };
    Kind kind = Kind::Saved;
    std::string name;
    int written = 0;
    std::vector<Group> failed;
};

// A group's values as the window's Send checks judge them.
struct Checked_group {
    // The values to write; none when the window refused them (its error label shows).
    std::optional<Param_set> values;
    // Refused because a field holds a text the user could not have left the field with:
    // the field and its text.
    std::optional<std::pair<std::string, std::string>> bad_field;
};

class File_window {
public:
    virtual ~File_window() = default;

    virtual Language language() const = 0;
    // The busy pointer, shown while a flow works.
    virtual void show_busy(bool busy) = 0;
    // The file dialog; empty on cancel. Saving starts from `initial`.
    virtual std::string choose_open_name() = 0;
    virtual std::string choose_save_name(const std::string& initial) = 0;
    virtual void tell(const File_message& message) = 0;
    // The fields as the window shows them now, with every change the loop made before.
    virtual Param_set fields() = 0;
    // Lines of the file (1 to 39) with their values, into the fields as the user's edits.
    virtual void put_values(const std::vector<std::pair<int, std::string>>& lines) = 0;
    // The group's Send checks on the fields as they are now.
    virtual Checked_group check_group(Group group) = 0;
    // Told without a question: the window shows it and the flow goes on.
    virtual void report(const File_outcome& outcome) { (void)outcome; }
    // The open flow ended: the loop starts over, the focus back on the first set-point.
    virtual void restart() = 0;
    // The saved file's bytes to disk, whole or not at all; the system's reason when they
    // could not be written. Jobs that save many files may hand them to a writer of their own.
    virtual std::optional<std::string> save_file(const std::string& name, const std::string& bytes);
};

} // namespace rz

#pragma once
// The setup window as the file flows see it from the exchange thread: each question runs in
// the window's thread while the loop waits, after the loop's latest changes have reached
// the window, so that the fields read and filled are the ones the user sees.

#include <functional>

#include "bus/file_window.h"
#include "core/language.h"

namespace rz {

class Exchange_thread;
class Form1;

class Form1_files : public File_window {
public:
    // `flush` sends the window what the loop changed so far in this pass.
    Form1_files(Form1& window, Exchange_thread& thread, std::function<void()> flush);
    // A flow cut short by the window going away leaves no busy pointer behind it.
    ~Form1_files() override;

    Language language() const override { return language_; }
    void show_busy(bool busy) override;
    std::string choose_open_name() override;
    std::string choose_save_name(const std::string& initial) override;
    void tell(const File_message& message) override;
    Param_set fields() override;
    void put_values(const std::vector<std::pair<int, std::string>>& lines) override;
    Checked_group check_group(Group group) override;
    void report(const File_outcome& outcome) override;
    void restart() override;

private:
    template <class T> T in_window(std::function<T()> question, T otherwise);

    Form1& window_;
    Exchange_thread& thread_;
    std::function<void()> flush_;
    const Language language_;
    bool busy_ = false; // window's thread only
};

} // namespace rz

#pragma once
// The simulator's end of the line: a pseudo-terminal whose slave side the program opens as its
// serial port, reached through a symlink at a path of the user's choice.
//
// The simulator keeps a slave descriptor of its own open for its whole life. Without it the
// master would see a hang-up (and reads failing with EIO) each time the program closes the
// port, which it does whenever it switches between its monitor and its setup window.

#include <string>

namespace rz::sim {

class Pty_port {
public:
    Pty_port() = default;
    ~Pty_port();
    Pty_port(const Pty_port&) = delete;
    Pty_port& operator=(const Pty_port&) = delete;

    // Opens the pair, slave in raw mode; false with the reason in error.
    bool open(std::string& error);

    int master() const { return master_; }
    const std::string& slave_path() const { return slave_path_; }

    // Puts a symlink to the slave at path in one step, replacing an old symlink there.
    // Refuses to replace anything that is not a symlink.
    bool place_link(const std::string& path, std::string& error);
    // Removes the link if it still points to this pseudo-terminal (another simulator may have
    // taken the path over since).
    void remove_link();

    // After a client has closed the port: a real port forgets what it received while nobody
    // had it open, and a crashed client must not leave it in exclusive mode or cooked.
    void reset_after_client();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slave_path_;
    std::string link_path_;
};

} // namespace rz::sim

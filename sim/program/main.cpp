// raduzeze-sim: simulated weighing instruments on a pseudo-terminal. See --help.

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/signalfd.h>
#include <vector>

#include "bus_setup.h"
#include "client_watch.h"
#include "frame_log.h"
#include "line_output.h"
#include "line_server.h"
#include "options.h"
#include "pty_port.h"
#include "responder.h"

namespace {

constexpr int Exit_failure = 1;
constexpr int Exit_bad_options = 2;

int Refuse(const std::string& error, int status) {
    std::fprintf(stderr, "raduzeze-sim: %s\n", error.c_str());
    if (status == Exit_bad_options) std::fprintf(stderr, "Try raduzeze-sim --help.\n");
    return status;
}

// Termination signals arrive on a descriptor the main loop polls, so no code runs inside a
// signal handler. Blocked before any thread starts, so every thread inherits the mask.
int Termination_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

std::string Address_text(const std::vector<int>& addresses) {
    std::string text;
    for (int a : addresses)
        text += (text.empty() ? "" : ",") + std::to_string(a);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    using namespace rz::sim;
    const auto parsed = Parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::fputs(Usage_text().c_str(), stdout);
        return 0;
    }
    if (!parsed.options) return Refuse(parsed.error, Exit_bad_options);
    const Sim_options& options = *parsed.options;

    const int signal_fd = Termination_signals();
    if (signal_fd < 0) return Refuse("cannot watch for termination signals", Exit_failure);
    Frame_log log;
    if (!options.log_path.empty() && !log.open(options.log_path))
        return Refuse("cannot write the log " + options.log_path, Exit_bad_options);
    Bus_model bus;
    Populate_bus(bus, options);
    Pty_port port;
    std::string error;
    if (!port.open(error)) return Refuse(error, Exit_failure);
    Client_watch watch(port.slave_path());
    Line_output output(port, watch.fd() >= 0);
    Responder responder(bus, Wire_clock(options.pace_baud, options.delay_ms), output, log);
    // The link appears last: whoever waits for it finds the simulator ready to answer.
    if (!port.place_link(options.link, error)) return Refuse(error, Exit_bad_options);

    std::printf("raduzeze-sim: instruments %s on %s, linked at %s, pace %d baud, delay %d ms\n",
                Address_text(options.addresses).c_str(), port.slave_path().c_str(),
                options.link.c_str(), options.pace_baud, options.delay_ms);
    std::fflush(stdout);
    Serve_line(port, watch, output, responder, log, signal_fd);
    responder.stop();
    port.remove_link();
    return 0;
}

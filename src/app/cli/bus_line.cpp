/*
 * Works out where raduzeze-bus's line is: the settings folder, the port device, the time-outs and
 * the ticked addresses, with the command line first and the settings files as fallback. It also
 * runs a loop on that port to its end. Find_bus_line comes first. Run_on_line then starts an
 * Exchange_thread with the loop and waits in a local event loop until the thread finishes, turning
 * a failure of the first open into false with a reason.
 */
#include "app/cli/bus_line.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>

#include "app/cli/interrupt.h"
#include "link/exchange_thread.h"
#include "link/named_link.h"
#include "link/port_lock.h"
#include "link/port_names.h"
#include "settings/settings_files.h"
#include "settings/settings_location.h"

namespace rz {

Bus_line Find_bus_line(const Bus_arguments& arguments) {
    const QString program_folder = Program_folder();
    // The --settings folder is given to Locate_settings along with the program's and the user's
    // folders, which decides among them.
    const Settings_location location =
        Locate_settings({program_folder, User_settings_folder(), arguments.settings_folder,
                         Is_installed_layout(program_folder)});
    Bus_line line;
    line.settings_folder = location.folder;
    line.settings = Load_prog_ini(location.folder, QLocale::system()).read.settings;
    line.ticked = Load_strum_ini(location.folder).enabled;
    // An explicit --port wins; otherwise Com_number from prog.ini is turned into a device with the
    // settings folder's help.
    line.device = arguments.port.isEmpty() ? Port_device(line.settings.Com_number, location.folder)
                                           : arguments.port;
    // A timeout_ms of 0 means no --timeout was given, so the settings' own Monitor_timeout is
    // used.
    line.scan_timeout_ms =
        arguments.timeout_ms ? arguments.timeout_ms : line.settings.Monitor_timeout;
    line.setup_timeout_ms =
        arguments.timeout_ms ? arguments.timeout_ms : line.settings.Setup_timeout;
    return line;
}

std::vector<int> Bus_line::ticked_addresses() const {
    std::vector<int> addresses;
    // Index 0 is address 1, so ticked {false, true, true} gives {2, 3}.
    for (std::size_t index = 0; index < ticked.size(); ++index)
        if (ticked[index]) addresses.push_back(static_cast<int>(index) + 1);
    return addresses;
}

namespace {

// The system's words, but for a port another program holds: then which one, where its lock
// file tells.
QString Open_failure(int problem, const QString& why, const QString& device) {
    // Any problem other than a port in use keeps the system's own words.
    if (static_cast<Port_problem>(problem) != Port_problem::In_use) return why;
    const std::optional<QString> holder = Port_lock_holder(device);
    return QStringLiteral("the port is in use by another program") +
           (holder ? QStringLiteral(": ") + *holder : QString());
}

} // namespace

bool Run_on_line(const Bus_line& line, Port_link& link, Line_loop& loop, QString* reason) {
    Exchange_thread thread(link, loop, line.device);
    QEventLoop events;
    bool opened = true;
    // The thread's end is the only thing that ends the wait below.
    QObject::connect(&thread, &Exchange_thread::finished, &events, &QEventLoop::quit);
    // Only the first open decides: a port lost later is the job's to report, instrument by
    // instrument.
    QObject::connect(&thread, &Exchange_thread::line_unavailable, &events,
                     [&](int problem, const QString& why, bool first) {
                         if (!first) return;
                         opened = false;
                         if (reason) *reason = Open_failure(problem, why, line.device);
                         // Stopping the thread leads to finished, which quits the event loop.
                         thread.stop();
                     });
    // Ctrl-C stops the job at its next request; what it did is still told.
    const Interrupt_watch interrupt([&thread] { thread.stop(); });
    // The connections are made before the thread starts, so not even an early failure to open is
    // missed.
    thread.start();
    // Blocks until the thread ends; the Ctrl-C watch stays in force all this time, since it lives
    // until the return.
    events.exec();
    return opened;
}

} // namespace rz

/*
 * Maps COM port numbers to device names through ports.ini, and lists and checks the machine's
 * serial ports through QSerialPortInfo. Parse_ports_ini reads the text line by line into a
 * number-to-device map; Port_device looks a number up in it and falls back to the platform's name;
 * Ports_ini_with rewrites one mapping and keeps every other line.
 */
#include "port_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>

namespace rz {

namespace {

// A trailing CR is stripped too, so a file with CR LF line ends parses the same as one with LF
// alone.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::map<int, std::string> Parse_ports_ini(std::string_view text) {
    std::map<int, std::string> ports;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a newline is still parsed; text then becomes empty and ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string_view device = Trimmed(line.substr(equals + 1));
        // At least one digit must follow COM, and only the prefix "COM" or "com" counts, so "Com1"
        // is skipped.
        if (name.size() < 4 || device.empty()) continue;
        if ((name.substr(0, 3) != "COM" && name.substr(0, 3) != "com")) continue;
        int number = 0;
        bool digits = true;
        for (char c : name.substr(3)) {
            // The check before each digit caps the number at five digits, so the int cannot
            // overflow: "COM12345" gives 12345, while at the sixth digit of "COM123456" the number
            // is already 12345 and the line is skipped.
            if (c < '0' || c > '9' || number > 9999) {
                digits = false;
                break;
            }
            number = number * 10 + (c - '0');
        }
        // A later line for the same number replaces an earlier one.
        if (digits) ports[number] = std::string(device);
    }
    return ports;
}

QString Platform_port_name(int com_number) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(com_number);
#else
    // COM1 becomes /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(com_number - 1);
#endif
}

QString Port_device(int com_number, const QString& folder) {
    if (folder.isEmpty()) return Platform_port_name(com_number);
    QFile file(QDir(folder).filePath(QString::fromLatin1(Ports_ini_name)));
    if (file.open(QIODevice::ReadOnly)) {
        // Only the first 64 KiB are read; a file that cannot be opened, or does not name the
        // number, leaves the platform's name.
        const QByteArray text = file.read(64 * 1024);
        const auto ports = Parse_ports_ini(std::string_view(text.constData(), text.size()));
        if (const auto found = ports.find(com_number); found != ports.end())
            return QString::fromStdString(found->second);
    }
    return Platform_port_name(com_number);
}

bool Port_present(const QString& device) {
    // Any name with a slash is taken as a path and checked as a file.
    if (device.contains(QLatin1Char('/'))) return QFileInfo::exists(device);
    // Windows' device path of a port ("\\.\COM12") names the same port as "COM12", the only
    // name QSerialPortInfo knows it by.
    QString name = device;
    if (name.startsWith(QLatin1String("\\\\.\\"))) name.remove(0, 4);
    return !QSerialPortInfo(name).isNull();
}

std::vector<Machine_port> Machine_ports() {
    std::vector<Machine_port> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        // "COM12", as the user knows it and ports.ini names it.
        const QString device = info.portName();
#else
        // Elsewhere the full path, such as /dev/ttyUSB0, which Port_present checks as a file.
        const QString device = info.systemLocation();
#endif
        ports.push_back({device, info.description(), info.manufacturer(), info.serialNumber()});
    }
    return ports;
}

QString Machine_port_text(const Machine_port& port) {
    QStringList about;
    for (const QString& detail : {port.description, port.manufacturer, port.serial_number})
        if (!detail.isEmpty()) about << detail;
    // Empty details are left out, so no stray commas appear: "COM3 - USB adapter, A1B2", or "COM3"
    // alone when nothing is known.
    if (about.isEmpty()) return port.device;
    return port.device + QStringLiteral(" - ") + about.join(QStringLiteral(", "));
}

std::string Ports_ini_with(std::string_view text, int com_number, const std::string& device) {
    // The new line is always written with spaces around "=" and a CR LF end.
    const std::string line = "COM" + std::to_string(com_number) + " = " + device + "\r\n";
    std::string result;
    bool replaced = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view row = end == std::string_view::npos ? text : text.substr(0, end + 1);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Each row is parsed on its own: a row is the port's only when it reads as that COM
        // number, so comments and other ports pass through unchanged.
        const auto ports = Parse_ports_ini(row);
        if (ports.count(com_number)) {
            // The first matching row is replaced in place; any later rows for the same number are
            // dropped.
            if (!replaced) result += line;
            replaced = true;
            continue;
        }
        result += row;
        // A last row without a newline is given CR LF, so the result always ends with a line
        // break.
        if (end == std::string_view::npos) result += "\r\n";
    }
    // A number not found, or empty text, gets its line at the end.
    if (!replaced) result += line;
    return result;
}

} // namespace rz

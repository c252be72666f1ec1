/*
 * Counts the characters of logged frames and reads the paced-line benchmarks' options.
 */
#include "wire_time.h"

#include <algorithm>

namespace rz::bench {

int Wire_characters(const QStringList& log, qsizetype skip) {
    int characters = 0;
    for (qsizetype at = skip; at < log.size(); ++at) {
        // "05:46:12.627126 in  :0110...4F\r\n": the frame is the last word of the line.
        QString frame = log[at].mid(log[at].lastIndexOf(' ') + 1);
        // The log writes CR LF as the four characters \r\n; turning them back into two counts what
        // the wire carried.
        frame.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
        characters += int(frame.size());
    }
    return characters;
}

Line_bench_options Read_line_bench_options(const QStringList& arguments) {
    Line_bench_options options;
    // Arguments are read in flag-value pairs from index 1; a trailing flag without a value is
    // ignored.
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--rounds") options.rounds = std::max(1, arguments[i + 1].toInt());
        if (arguments[i] == "--delay") options.delay_ms = std::max(0, arguments[i + 1].toInt());
    }
    return options;
}

} // namespace rz::bench

#pragma once
// The register console's exchanges, on the thread that owns the line: a read asked again
// while its reply is lost or spoilt (an exception is the instrument's answer), a write sent
// until its exact echo comes, refused at the first exception, and journaled once with its
// tries and the values its registers held before (read just ahead of it).

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bus/register_console.h"
#include "bus/write_journal.h"
#include "link/link.h"
#include "protocol/reply_judgement.h"

namespace rz {

struct Console_outcome {
    bool ok = false;        // the registers came, or the write was acknowledged
    bool line_lost = false; // a request could not be sent
    Reply_failure failure = Reply_failure::None; // of the last reply, when not ok
    int exception_code = 0;
    int tries = 0;
    std::vector<int> values;          // a read's registers, or the status byte
    std::optional<int> division_code; // read with a range that holds a weight
    std::string request;              // the request in hand at the end
    std::string reply;
    QString written; // a write's outcome as the journal tells it
};

class Console_exchange {
public:
    // `stop`, asked before each request: true ends the exchange as failed.
    Console_exchange(Link& link, int timeout_ms, Write_journal& journal,
                     std::function<bool()> stop = [] { return false; });

    // The request must have passed Read_refusal / Write_refusal.
    Console_outcome read(const Console_read& read);
    Console_outcome write(const Console_write& write);

private:
    Console_outcome ask(const std::string& request, bool is_write);
    std::optional<int> read_division(int address);

    Link& link_;
    const int timeout_ms_;
    Write_journal& journal_;
    const std::function<bool()> stop_;
};

} // namespace rz

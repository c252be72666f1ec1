/*
 * Turns the simulator's command-line arguments into a Sim_options by looking each option name up
 * in a table of setters. Each setter parses its value text and either stores the result in the
 * options or refuses it with an error text. Parse_options walks the arguments in order and stops
 * at the first refusal, unknown name or --help. After that it checks that --link was given and
 * that every per-instrument option names an address in the --addr list.
 */
#include "options.h"

#include <functional>

#include "option_values.h"

namespace rz::sim {

namespace {

// Upper bounds of --pace, --delay and --restart-ms; all fit in an int, so Int_setter's narrowing
// cast cannot change a value that passed the check.
constexpr long long Max_pace = 4'000'000;
constexpr long long Max_delay_ms = 600'000;
constexpr long long Max_restart_ms = 600'000;

// Applies the value of one option to the options; false with error set when it is refused.
using Setter = std::function<bool(Sim_options&, const std::string&, std::string&)>;

// Parses text as a whole number and stores it only when it lies in low..high inclusive; on refusal
// target keeps its old value. For example "70000" against 0..65535 gives: "70000" is not a number
// from 0 to 65535.
bool Set_integer(long long& target, const std::string& text, long long low, long long high,
                 std::string& error) {
    const auto value = Parse_integer(text);
    if (!value || *value < low || *value > high) {
        error = "\"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    target = *value;
    return true;
}

// Captures the member pointer and bounds by value; the number goes through a long long so an
// out-of-range value is refused before it is narrowed. A repeated option overwrites the earlier
// value.
Setter Int_setter(int Sim_options::*field, long long low, long long high) {
    return [=](Sim_options& o, const std::string& text, std::string& error) {
        long long value = 0;
        if (!Set_integer(value, text, low, high, error)) return false;
        o.*field = static_cast<int>(value);
        return true;
    };
}

Setter Rate_setter(double Faults::*field) {
    return [=](Sim_options& o, const std::string& text, std::string& error) {
        const auto value = Parse_number(text);
        if (!value || *value < 0 || *value > 1) {
            error = "\"" + text + "\" is not a probability from 0 to 1";
            return false;
        }
        o.faults.*field = *value;
        return true;
    };
}

// Entries are merged into what earlier occurrences stored, a later value for the same address
// replacing the earlier one, so --weight 1=5 --weight 1=7,2=3 leaves 1 at 7 and 2 at 3. An empty
// parse result counts as refusal, with whatever error text the parser left.
Setter Map_setter(std::map<int, long long> Sim_options::*field, long long low, long long high) {
    return [=](Sim_options& o, const std::string& text, std::string& error) {
        const auto values = Parse_address_values(text, low, high, error);
        if (values.empty()) return false;
        for (const auto& [address, value] : values)
            (o.*field)[address] = value;
        return true;
    };
}

// Repeated occurrences accumulate in the set and duplicate addresses collapse; the option is
// refused when its list parses to nothing.
Setter Set_setter(std::set<int> Sim_options::*field) {
    return [=](Sim_options& o, const std::string& text, std::string& error) {
        const auto addresses = Parse_addresses(text, error);
        (o.*field).insert(addresses.begin(), addresses.end());
        return !addresses.empty();
    };
}

// Appends to the list, keeping the order and any duplicates across all occurrences; refused when
// nothing was parsed.
Setter Block_setter(std::vector<Block_fault> Sim_options::*field) {
    return [=](Sim_options& o, const std::string& text, std::string& error) {
        const auto faults = Parse_block_faults(text, error);
        (o.*field).insert((o.*field).end(), faults.begin(), faults.end());
        return !faults.empty();
    };
}

// Built once on the first call and shared by every later one. Names keep their leading dashes, so
// a lookup uses the argument text as it stands.
const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters{
        {"--link",
         [](Sim_options& o, const std::string& text, std::string& error) {
             o.link = text;
             // Refused here so that "--link=" reports an empty path rather than a missing option.
             if (text.empty()) error = "the link path is empty";
             return !text.empty();
         }},
        {"--addr",
         [](Sim_options& o, const std::string& text, std::string& error) {
             // Unlike the per-instrument lists, --addr replaces the list, so only its last
             // occurrence counts, and any occurrence replaces the default of address 1.
             o.addresses = Parse_addresses(text, error);
             return !o.addresses.empty();
         }},
        {"--pace", Int_setter(&Sim_options::pace_baud, 0, Max_pace)},
        {"--delay", Int_setter(&Sim_options::delay_ms, 0, Max_delay_ms)},
        {"--log",
         [](Sim_options& o, const std::string& text, std::string&) {
             o.log_path = text;
             return true;
         }},
        {"--weight", Map_setter(&Sim_options::weights, -65535, 65535)},
        {"--div", Map_setter(&Sim_options::division_codes, 0, 65535)},
        {"--status", Map_setter(&Sim_options::status_flags, 0, 255)},
        {"--inputs", Map_setter(&Sim_options::input_bits, 0, 3)},
        {"--version", Map_setter(&Sim_options::versions, 0, 65535)},
        {"--wobble", Set_setter(&Sim_options::wobbling)},
        {"--silent", Set_setter(&Sim_options::silent)},
        {"--refuse", Block_setter(&Sim_options::refusals)},
        {"--drop-ack", Block_setter(&Sim_options::dropped_acks)},
        {"--restart-ms", Int_setter(&Sim_options::restart_ms, 0, Max_restart_ms)},
        {"--drop", Rate_setter(&Faults::drop)},
        {"--corrupt", Rate_setter(&Faults::corrupt_lrc)},
        {"--garbage", Rate_setter(&Faults::garbage)},
        {"--cut", Rate_setter(&Faults::cut)},
        {"--bare-cr", Rate_setter(&Faults::bare_cr)},
        {"--seed",
         [](Sim_options& o, const std::string& text, std::string& error) {
             long long seed = 0;
             // Seeds run from 0 to 0xFFFFFFFF, the range of a 32-bit unsigned, and are narrowed
             // only after that check.
             if (!Set_integer(seed, text, 0, 0xFFFFFFFFLL, error)) return false;
             o.faults.seed = static_cast<unsigned>(seed);
             return true;
         }},
    };
    return setters;
}

// An instrument setting for an address that is not on the bus would silently do nothing.
std::string Unserved_address(const Sim_options& o) {
    // Each address named by an instrument option is tagged with the option's name, grouped by
    // option kind in this fixed order. The first unserved one in that order is reported, not the
    // first on the command line.
    std::vector<std::pair<const char*, int>> named;
    for (const auto& entry : o.weights)
        named.emplace_back("--weight", entry.first);
    for (const auto& entry : o.division_codes)
        named.emplace_back("--div", entry.first);
    for (const auto& entry : o.status_flags)
        named.emplace_back("--status", entry.first);
    for (const auto& entry : o.input_bits)
        named.emplace_back("--inputs", entry.first);
    for (const auto& entry : o.versions)
        named.emplace_back("--version", entry.first);
    for (int address : o.wobbling)
        named.emplace_back("--wobble", address);
    for (int address : o.silent)
        named.emplace_back("--silent", address);
    for (const Block_fault& fault : o.refusals)
        named.emplace_back("--refuse", fault.address);
    for (const Block_fault& fault : o.dropped_acks)
        named.emplace_back("--drop-ack", fault.address);
    // Example: --addr 1-4 with --weight 7=100 gives "--weight names address 7, which --addr does
    // not serve"; an empty result means every named address is served.
    const std::set<int> served(o.addresses.begin(), o.addresses.end());
    for (const auto& [option, address] : named)
        if (!served.count(address))
            return std::string(option) + " names address " + std::to_string(address) +
                   ", which --addr does not serve";
    return {};
}

} // namespace

Parse_result Parse_options(const std::vector<std::string>& args) {
    Parse_result result;
    Sim_options options;
    // Arguments are taken left to right and parsing stops at the first problem, so an unknown
    // option before --help is reported as an error while one after it is never seen.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        if (name == "--help" || name == "-h") {
            result.help = true;
            return result;
        }
        std::optional<std::string> value;
        // The text splits at the first '=', so "--weight=1=5" gives the name --weight and the
        // value "1=5". An '=' with nothing after it still counts as a value, the empty one.
        if (const auto equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const auto setter = Setters().find(name);
        if (setter == Setters().end()) {
            result.error = "unknown option \"" + name + "\"";
            return result;
        }
        // Without '=', the next argument is taken as the value whatever it looks like, so "--log
        // --pace" logs to a file named --pace.
        if (!value && i + 1 < args.size()) value = args[++i];
        if (!value) {
            result.error = name + " needs a value";
            return result;
        }
        std::string error;
        // Setters write into options as they go; a refusal returns before options is moved out, so
        // result.options stays empty.
        if (!setter->second(options, *value, error)) {
            result.error = name + ": " + error;
            return result;
        }
    }
    // Each later check runs only when the earlier ones found nothing, so a missing --link is
    // reported ahead of any unserved address.
    if (options.link.empty()) result.error = "--link PATH is required";
    if (result.error.empty()) result.error = Unserved_address(options);
    if (result.error.empty()) result.options = std::move(options);
    return result;
}

std::string Usage_text() {
    return R"(Usage: raduzeze-sim --link PATH [options]

Serves simulated weighing instruments (MODBUS ASCII) on a pseudo-terminal and puts a symlink
to it at PATH, so the program can open PATH as its serial port. Runs until SIGTERM or Ctrl-C,
then removes the link.

  --link PATH        symlink to the pseudo-terminal (a stale link there is replaced)
  --addr LIST        instrument addresses, e.g. 1,5 or 1-32 or 1-4,9 (default 1)
  --pace BAUD        send replies at the speed of this line, 10 bits a character
                     (default 19200; 0 sends each reply at once)
  --delay MS         response delay after the end of a request (default 0)
  --log FILE         write every frame in and out to FILE, one a line, with a time stamp
  --weight A=N[,A=N] weight on instrument A in divisions, without a tare, so net and gross
                     alike; converter points and signal follow (negative allowed)
  --div A=CODE       division code of instrument A (0 to 14 are valid codes)
  --status A=0xNN    extra status bits of instrument A (0x10, 0x20, 0x40 ...)
  --inputs A=BITS    digital inputs of instrument A that are on: 0x01 input 1, 0x02 input 2
  --version A=N      firmware version of instrument A, 23 for 2.3 (default 31)
  --wobble LIST      instruments whose weight keeps moving and settling again
  --silent LIST      instruments that never answer
  --refuse A=BLOCK[:N][,...]
                     instrument A answers writes starting at register BLOCK (hex, as in the
                     frames: 1100, 0800, 0110; 0000 for the coils) with exception 04 and
                     carries none of them out; only the first N of them when :N is given
  --drop-ack A=BLOCK[:N][,...]
                     instrument A carries out writes starting at BLOCK but sends no
                     acknowledgement; only for the first N of them when :N is given
  --restart-ms MS    silence after a restart command (0x0021) or a memory reset (default 1000)
  --drop P           probability that a reply is not sent
  --corrupt P        probability that a reply has a wrong LRC
  --garbage P        probability of stray characters before a reply's ":"
  --cut P            probability that a reply stops before its CR LF
  --bare-cr P        probability of a lone CR inside a reply
  --seed N           seed of the fault draws (default 1)
  --help             this text

Options taking a value accept "--name value" and "--name=value"; --weight, --div, --status,
--inputs, --version, --wobble, --silent, --refuse and --drop-ack may be repeated. Bad options
exit with status 2.
)";
}

} // namespace rz::sim

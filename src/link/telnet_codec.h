#pragma once
// The Telnet layer of a device server in RFC 2217 mode, as its client: the line's bytes with
// IAC (255) doubled both ways, the option talk answered, and the COM-PORT-OPTION (44)
// subnegotiation read. Pure byte work, fed with whatever the socket gave, in pieces of any size.
//
// Options: COM-PORT-OPTION is what we ask for; BINARY and SUPPRESS-GO-AHEAD are taken when the
// server offers or asks them (a line of bytes is what we want anyway); every other option is
// refused, WONT for a DO and DONT for a WILL, and a request for a state already in force gets no
// answer, so that two sides can never answer each other forever.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

class Telnet_codec {
public:
    static constexpr std::uint8_t Iac = 255, Dont = 254, Do = 253, Wont = 252, Will = 251, Sb = 250,
                                  Se = 240;
    static constexpr std::uint8_t Binary = 0, Suppress_go_ahead = 3, Com_port_option = 44;
    // COM-PORT-OPTION commands from the client; the server answers each with its code + 100.
    static constexpr std::uint8_t Set_baudrate = 1, Set_datasize = 2, Set_parity = 3,
                                  Set_stopsize = 4, Server_offset = 100;

    // A COM-PORT-OPTION subnegotiation from the server: its command code and value bytes.
    struct Com_port_answer {
        std::uint8_t command = 0;
        std::string value;
        bool operator==(const Com_port_answer&) const = default;
    };

    enum class Com_port { Asked, Agreed, Refused };

    // What goes on the socket for the line's bytes.
    static std::string escape(std::string_view data);
    // "IAC WILL COM-PORT-OPTION": sent first, at connect.
    std::string ask_com_port();
    // A COM-PORT-OPTION command with its value, escaped and framed.
    static std::string com_port_command(std::uint8_t command, std::string_view value);

    // Takes bytes from the socket: the line's bytes are appended to `data`; answers to the
    // server's option talk wait in answers(), COM-PORT-OPTION subnegotiations in
    // com_port_answers().
    void feed(std::string_view bytes, std::string& data);
    // What must go back to the server now; taken once.
    std::string take_answers();
    std::vector<Com_port_answer> take_com_port_answers();

    Com_port com_port() const { return com_port_; }

private:
    enum class State { Data, Command, Option, Sub, Sub_iac };
    void option(std::uint8_t verb, std::uint8_t code);
    void end_subnegotiation();

    State state_ = State::Data;
    std::uint8_t verb_ = 0;
    std::string sub_;
    std::string answers_;
    std::vector<Com_port_answer> com_port_answers_;
    std::set<std::uint8_t> ours_;   // options in force on our side (we WILL)
    std::set<std::uint8_t> theirs_; // options in force on the server's side (it WILLs)
    Com_port com_port_ = Com_port::Refused;
};

} // namespace rz

/*
 * Works the Telnet layer byte by byte. escape doubles IAC on the way out, and feed runs a
 * five-state machine whose state lives in members, so a command split across two socket reads
 * still decodes. Option verbs go through option(), which queues replies in answers_; Socket_port
 * writes those out after each feed. COM-PORT-OPTION subnegotiations are collected by
 * end_subnegotiation. com_port() moves to Asked through ask_com_port, then to Agreed or Refused as
 * the server answers.
 */
#include "telnet_codec.h"

#include <utility>

namespace rz {

namespace {

std::string Verb(std::uint8_t verb, std::uint8_t code) {
    return {char(Telnet_codec::Iac), char(verb), char(code)};
}

// Options we agree to enable on our own side when the server sends DO.
bool We_take(std::uint8_t code) {
    return code == Telnet_codec::Binary || code == Telnet_codec::Suppress_go_ahead ||
           code == Telnet_codec::Com_port_option;
}

// Options the server may enable on its side; a WILL for anything else, COM-PORT-OPTION included,
// gets DONT.
bool They_may(std::uint8_t code) {
    return code == Telnet_codec::Binary || code == Telnet_codec::Suppress_go_ahead;
}

} // namespace

std::string Telnet_codec::escape(std::string_view data) {
    std::string out;
    out.reserve(data.size());
    for (char c : data) {
        out += c;
        // Example: the bytes 0x41 0xFF 0x42 go out as 0x41 0xFF 0xFF 0x42.
        if (std::uint8_t(c) == Iac) out += c;
    }
    return out;
}

std::string Telnet_codec::ask_com_port() {
    com_port_ = Com_port::Asked;
    return Verb(Will, Com_port_option);
}

std::string Telnet_codec::com_port_command(std::uint8_t command, std::string_view value) {
    // The command byte goes unescaped and only the value is escaped, so a value byte of 255 cannot
    // end the subnegotiation early.
    std::string out{char(Iac), char(Sb), char(Com_port_option), char(command)};
    out += escape(value);
    out += {char(Iac), char(Se)};
    return out;
}

void Telnet_codec::feed(std::string_view bytes, std::string& data) {
    for (char c : bytes) {
        const auto byte = std::uint8_t(c);
        switch (state_) {
        case State::Data:
            if (byte == Iac)
                state_ = State::Command;
            else
                data += c;
            break;
        case State::Command:
            // Set back to Data first, so that any command byte not handled below just returns to
            // data.
            state_ = State::Data;
            if (byte == Iac) {
                data += c;
            } else if (byte >= Will && byte <= Dont) {
                verb_ = byte;
                state_ = State::Option;
            } else if (byte == Sb) {
                sub_.clear();
                state_ = State::Sub;
            } // NOP, GA, a data mark and the like carry nothing for the line
            break;
        case State::Option:
            // verb_ keeps the verb across feed calls, in case the option code comes in the next
            // piece.
            option(verb_, byte);
            state_ = State::Data;
            break;
        case State::Sub:
            if (byte == Iac)
                state_ = State::Sub_iac;
            else
                sub_ += c;
            break;
        case State::Sub_iac:
            if (byte == Iac) {
                sub_ += c;
                state_ = State::Sub;
            } else {
                // IAC SE ends it; any other command there ends a broken one as well.
                end_subnegotiation();
                state_ = State::Data;
            }
            break;
        }
    }
}

void Telnet_codec::option(std::uint8_t verb, std::uint8_t code) {
    switch (verb) {
    case Do:
        if (code == Com_port_option && com_port_ == Com_port::Asked) {
            com_port_ = Com_port::Agreed;
            ours_.insert(code); // the answer to our WILL: nothing goes back
        } else if (ours_.count(code)) {
        } else if (We_take(code)) {
            ours_.insert(code);
            // A DO for COM-PORT-OPTION that comes before ask_com_port still agrees, and it is
            // answered with WILL.
            if (code == Com_port_option) com_port_ = Com_port::Agreed;
            answers_ += Verb(Will, code);
        } else {
            answers_ += Verb(Wont, code);
        }
        break;
    case Dont:
        // A DONT marks the COM port as Refused even when it was never agreed; WONT is sent back
        // only if the option was in force.
        if (code == Com_port_option) com_port_ = Com_port::Refused;
        if (ours_.erase(code)) answers_ += Verb(Wont, code);
        break;
    case Will:
        if (theirs_.count(code)) {
        } else if (They_may(code)) {
            theirs_.insert(code);
            answers_ += Verb(Do, code);
        } else {
            answers_ += Verb(Dont, code);
        }
        break;
    case Wont:
        if (theirs_.erase(code)) answers_ += Verb(Dont, code);
        break;
    }
}

void Telnet_codec::end_subnegotiation() {
    // sub_ holds the option code, then the command, then the value. Example: 44, 101 followed by
    // four bytes gives the answer {101, those four bytes}. Anything shorter, or for another
    // option, is dropped.
    if (sub_.size() < 2 || std::uint8_t(sub_[0]) != Com_port_option) return;
    com_port_answers_.push_back({std::uint8_t(sub_[1]), sub_.substr(2)});
}

std::string Telnet_codec::take_answers() {
    // exchange leaves the buffer empty, so each reply is handed out, and written, only once.
    return std::exchange(answers_, {});
}

std::vector<Telnet_codec::Com_port_answer> Telnet_codec::take_com_port_answers() {
    return std::exchange(com_port_answers_, {});
}

} // namespace rz

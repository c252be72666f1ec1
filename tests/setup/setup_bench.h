#pragma once
// The setup loop's test bench: one simulated instrument behind an in-process line, a link
// that can answer chosen requests with crafted replies, and the window reduced to what the
// loop tells it. Tests step the loop pass by pass and compare the requests of each pass.

#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "core/param_set.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/setup_loop.h"
#include "sim/model/bus_model.h"
#include "sim/model/instrument_model.h"
#include "sim/model/sim_link.h"

namespace rz::test {

inline constexpr int Address = 3;

// The window reduced to what the loop tells it.
struct Fake_view : Setup_view {
    std::map<Status_box, std::string> boxes;
    std::map<Lamp, bool> lamps;
    std::vector<Group> groups;
    Param_set values;
    std::vector<std::pair<Group, Param_set>> unsent;
    std::vector<int> tabs;
    int file_menu_enabled = 0;
    std::vector<Group> written;
    std::vector<std::pair<Group, Param_fault>> refused;
    std::vector<std::pair<Group, int>> given_up;
    std::vector<Command_outcome> commands;
    std::vector<Param_fault> spans_refused;

    void set_box(Status_box box, const std::string& text) override { boxes[box] = text; }
    std::string box(Status_box box) const override {
        const auto found = boxes.find(box);
        return found == boxes.end() ? std::string() : found->second;
    }
    void set_lamp(Lamp lamp, bool on) override { lamps[lamp] = on; }
    void show_group(Group group, const Param_set& set) override {
        groups.push_back(group);
        values = set;
    }
    void show_unsent(Group group, const Param_set& set) override {
        unsent.emplace_back(group, set);
    }
    void select_tab(int tab) override { tabs.push_back(tab); }
    void enable_file_menu() override { ++file_menu_enabled; }
    void group_written(Group group) override { written.push_back(group); }
    void group_refused(Group group, Param_fault fault) override {
        refused.emplace_back(group, fault);
    }
    void group_given_up(Group group, int exception_code) override {
        given_up.emplace_back(group, exception_code);
    }
    void command_ended(Command_outcome outcome, int) override { commands.push_back(outcome); }
    void span_refused(Param_fault fault) override { spans_refused.push_back(fault); }
};

inline std::string Frame(std::string_view function, std::string_view data) {
    return Build_request(Address, function, data);
}
// A request without its LRC and line end, as Scripted_link keys its replies.
inline std::string Body(const std::string& frame) {
    return frame.substr(0, frame.size() - 4);
}
inline std::string Reply(const std::string& body) {
    return ":" + body + Compute_lrc(body) + "\r\n";
}
// Answers some requests with a reply of the test's own instead of the instrument's.
struct Scripted_link : Link {
    Link& line;
    std::map<std::string, std::string> replies; // request without its LRC -> reply line
    std::string last;
    explicit Scripted_link(Link& inner) : line(inner) {}
    bool send(const std::string& request) override {
        last = Body(request);
        return line.send(request);
    }
    std::string receive_reply(int timeout_ms) override {
        std::string reply = line.receive_reply(timeout_ms);
        const auto scripted = replies.find(last);
        return scripted == replies.end() ? reply : scripted->second;
    }
};

inline const std::string Division = Frame("03", "10500001");
inline const std::string Version = Frame("04", "00050001");
inline const std::string Status = Frame("07", "");
inline const std::string Live = Frame("04", "00000005");
inline const std::string Inputs = Frame("02", "00000002");
inline const std::string Setpoints = Frame("03", "01100002");
inline const std::string Outputs = Frame("01", "00000002");
inline const std::string Opmode = Frame("03", "10100001");
inline const std::string Peak = Frame("03", "02000001");
inline const std::string End_test = Frame("06", "08020000");

struct Bench {
    Shared_state state;
    sim::Bus_model bus;
    sim::Instrument_model& instrument = bus.add(Address);
    sim::Sim_link line{bus};
    Scripted_link link{line};
    Fake_view view;
    Prog_settings settings;
    Setup_loop loop;

    static Shared_state& Setup(Shared_state& state) {
        state.Current_addr = Address;
        return state;
    }
    explicit Bench(Prog_settings chosen = {})
        : settings(std::move(chosen)), loop{Setup(state), link, view, settings} {
        line.set_clock_running(false);
        instrument.set_division_code(7); // step 2, 1 decimal
        instrument.set_net_divisions(250);
        instrument.set_gross_divisions(250);
    }
    std::vector<std::string> pass() {
        line.clear_requests();
        loop.run_pass();
        return line.requests();
    }
    // Runs `request` as the window's handlers do: posted, served in the next pass.
    std::vector<std::string> pass_with(Setup_loop::Request request) {
        loop.post(std::move(request));
        return pass();
    }
};

// A write request as the tables write it: function, a space, the data ("06 08020000").
inline std::string Write_text(const std::string& frame) {
    return frame.substr(3, 2) + " " + frame.substr(5, frame.size() - 9);
}
inline bool Is_write(const std::string& frame) {
    const std::string function = frame.substr(3, 2);
    return function == "06" || function == "10" || function == "0F";
}
// The writes among the requests of a pass, as Write_text gives them.
inline QStringList Writes(const std::vector<std::string>& requests) {
    QStringList writes;
    for (const std::string& request : requests)
        if (Is_write(request)) writes << QString::fromStdString(Write_text(request));
    return writes;
}
// A request as the tables write it, with spaces anywhere for reading ("10 1100 0005 0A 0003"),
// in the form of Write_text.
inline QString Request_text(QString spaced) {
    spaced.remove(' ');
    return spaced.left(2) + " " + spaced.mid(2);
}
inline QStringList Request_texts(QStringList spaced) {
    for (QString& text : spaced)
        text = Request_text(text);
    return spaced;
}
// Every request of a pass as Write_text gives it, reads included.
inline QStringList Texts(const std::vector<std::string>& requests) {
    QStringList texts;
    for (const std::string& request : requests)
        texts << QString::fromStdString(Write_text(request));
    return texts;
}

} // namespace rz::test

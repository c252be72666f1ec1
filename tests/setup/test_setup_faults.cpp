// The setup window's loop on a failing line, as a random bench: for each seed, random user
// actions (Sends of any group, the division among them, calibrations, trims, relay and analog
// tests, tab switches, setup mode left, a leave taken back) interleaved with spoilt replies
// and refused or unacknowledged writes, run through the calls the window makes against the
// in-process instrument. Afterwards the exchanges are checked: nothing told written that the
// instrument did not acknowledge; no trim without its adjustment mode acknowledged before it
// and not ended since; no relay or level without its test mode; no span command without its
// sample weight acknowledged just before it; no weight built from another division than the
// instrument's when it went out. After the window is left, the write journal counts every
// write frame that went out, each once, with an outcome its replies bear out.
//
// RZ_SETUP_FAULT_SEEDS sets how many seeds (the default keeps the suite quick); a failure
// names its seed with its actions and faults; RZ_SETUP_FAULT_TRACE adds its exchanges.
#include <QtTest>
#include <cmath>
#include <random>

#include "../core/param_edits.h"
#include "../support/journal_check.h"
#include "core/division.h"
#include "protocol/reply_judgement.h"
#include "setup_bench.h"

using namespace rz;
using namespace rz::test;

namespace {

constexpr int Default_seeds = 300;
constexpr int Passes = 40;
constexpr int Division_codes_drawn[] = {3, 5, 7, 9};
constexpr std::uint16_t Faulty_registers[] = {0x0801, 0x0802, 0x0800, 0x4003, 0x4004,
                                              0x0110, 0x1100, 0x1050, 0x0000, 0x0803};

int Seeds() {
    const int asked = qEnvironmentVariableIntValue("RZ_SETUP_FAULT_SEEDS");
    return asked > 0 ? asked : Default_seeds;
}

struct Exchange_record {
    std::string request;
    std::string reply;
    int division_code; // the instrument's when the request went out
};

// The line as the instrument saw it: each request, its reply, the division then in force.
struct Logging_link : Link {
    sim::Sim_link& line;
    sim::Instrument_model& instrument;
    std::vector<Exchange_record> log;
    Logging_link(sim::Sim_link& inner, sim::Instrument_model& model)
        : line(inner), instrument(model) {}
    bool send(const std::string& request) override {
        request_in_hand_ = request;
        log.push_back({request, {}, instrument.holding(0x1050)});
        return line.send(request);
    }
    std::string receive_reply(int timeout_ms) override {
        std::string reply = line.receive_reply(timeout_ms);
        log.back().reply = reply;
        return reply;
    }
};

struct Run {
    Shared_state state;
    sim::Bus_model bus;
    sim::Instrument_model& instrument = bus.add(Address);
    sim::Sim_link line{bus};
    Logging_link link{line, instrument};
    Fake_view view;
    Memory_journal journal;
    Setup_loop loop;
    std::mt19937 random;
    QStringList story;              // the actions and faults, for a failing seed
    std::vector<double> set1_typed; // every set-point weight sent

    static Shared_state& Setup(Shared_state& state) {
        state.Current_addr = Address;
        return state;
    }
    explicit Run(unsigned seed) : loop{Setup(state), link, view, Prog_settings{}}, random(seed) {
        line.set_clock_running(false);
        loop.set_journal(&journal);
        instrument.set_division_code(draw(Division_codes_drawn));
        instrument.set_gross_divisions(draw(0, 30));
        story << QString("division %1").arg(instrument.holding(0x1050));
    }
    int draw(int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    }
    template <std::size_t N> int draw(const int (&choices)[N]) { return choices[random() % N]; }
    bool chance(int per_cent) { return draw(1, 100) <= per_cent; }

    void faults() {
        sim::Faults line_faults;
        const double level = draw(0, 3) * 0.05;
        line_faults.drop = level;
        line_faults.corrupt_lrc = level / 2;
        line_faults.garbage = level / 2;
        line_faults.cut = level / 2;
        line_faults.seed = random();
        bus.set_faults(line_faults);
        story << QString("line faults %1").arg(level);
        for (int n = draw(0, 3); n > 0; --n) {
            const std::uint16_t start = Faulty_registers[random() % std::size(Faulty_registers)];
            const bool refuse = chance(50);
            const int times = draw(1, 7);
            instrument.set_write_fault(
                start, refuse ? sim::Write_fault::Refuse : sim::Write_fault::Drop_ack, times);
            story << QString("%1 %2 x%3")
                         .arg(refuse ? "refuse" : "drop-ack")
                         .arg(start, 4, 16, QChar('0'))
                         .arg(times);
        }
    }

    // One action the window can ask, posted as its handlers post it.
    void act() {
        const Scaling scaling = Division_scaling(instrument.holding(0x1050));
        const int kind = draw(0, 14);
        QString told;
        Setup_loop::Request request;
        switch (kind) {
        case 0:
        case 1: {
            // A weight in whole divisions of the instrument's division as the user sees it.
            const double weight = draw(1, 400) * scaling.div / std::pow(10.0, scaling.dec);
            const QString text = QString::number(weight, 'f', scaling.dec);
            set1_typed.push_back(weight);
            told = "set-points " + text;
            request = [text](Setup_loop& l) {
                l.Send_group(Group::Setpoints, Edited_set("Set1=" + text, Address));
            };
            break;
        }
        case 2: {
            const int code = draw(Division_codes_drawn);
            told = QString("division %1").arg(code);
            request = [code](Setup_loop& l) {
                Param_set values = l.fields();
                values.ValDiv = code;
                l.Send_group(Group::Division, values);
            };
            break;
        }
        case 3: {
            const int filter = draw(0, 9);
            told = QString("parameters filter %1").arg(filter);
            request = [filter](Setup_loop& l) {
                Param_set values = l.fields();
                values.Filtro = std::to_string(filter);
                l.Send_group(Group::Parameters, values);
            };
            break;
        }
        case 4: {
            const QString sample = QString::number(
                draw(1, 300) * scaling.div / std::pow(10.0, scaling.dec), 'f', scaling.dec);
            told = "span " + sample;
            request = [sample](Setup_loop& l) { l.Span_calibration(sample.toStdString()); };
            break;
        }
        case 5:
            told = "zero, no datasheet";
            request = [](Setup_loop& l) {
                l.Zero_calibration(l.fields(), [] { return Teor_answer::No; });
            };
            break;
        case 6:
        case 7: {
            const bool zero = chance(50);
            const int count = draw(0, 64000);
            told = QString("trim %1 %2").arg(zero ? "zero" : "full scale").arg(count);
            request = [zero, count](Setup_loop& l) {
                l.Adjust_analog(zero ? Analog_row::Zero : Analog_row::Full_scale, count);
            };
            break;
        }
        case 8: {
            const bool one = chance(50), two = chance(50);
            told = QString("relays %1%2").arg(one).arg(two);
            request = [one, two](Setup_loop& l) {
                if (!l.Set_relays(one, two)) l.Start_relay_test(one, two);
            };
            break;
        }
        case 9: {
            const int level = draw(0, 100);
            told = QString("analog level %1").arg(level);
            request = [level](Setup_loop& l) {
                if (!l.Set_analog_level(level)) l.Start_analog_test();
            };
            break;
        }
        case 10:
            told = "end of the tests";
            request = [](Setup_loop& l) {
                l.End_relay_test();
                l.End_analog_test();
            };
            break;
        case 11: {
            const int left = draw(5, 6);
            told = QString("tab %1 left").arg(left);
            request = [left](Setup_loop& l) { l.Tab_changed(left, 0); };
            break;
        }
        case 12:
            told = "setup mode left and entered";
            request = [](Setup_loop& l) {
                l.Leave_setup_mode();
                l.Enter_setup_mode();
            };
            break;
        case 13:
            told = "leave, taken back";
            request = [](Setup_loop& l) { l.Leave_setup([] { return Leave_cancel; }); };
            break;
        default:
            told = "(nothing)";
            break;
        }
        story << told;
        if (request) loop.post(std::move(request));
    }

    void run() {
        loop.run_pass();
        loop.Enter_setup_mode();
        faults();
        for (int pass = 0; pass < Passes; ++pass) {
            for (int n = draw(0, 2); n > 0; --n)
                act();
            loop.run_pass();
        }
        // The line mends: whatever waits goes out or is given up.
        bus.set_faults({});
        for (int pass = 0; pass < 20; ++pass)
            loop.run_pass();
    }

    // The window goes: what still waits in the slots is dropped, the end of mode and the
    // store command go out on their own.
    void leave() { loop.Leave_setup([] { return Leave_ok; }); }
};

QStringList Journal_violations(const Run& run) {
    std::vector<Sent_frame> sent;
    for (const Exchange_record& exchange : run.link.log)
        sent.push_back({exchange.request, exchange.reply});
    return Journal_mismatches(sent, run.journal.lines);
}

bool Acked(const Exchange_record& exchange) {
    return Acknowledges(exchange.request, exchange.reply);
}

std::string Key(const std::string& request) {
    return request.substr(3, 6);
}

int Value(const std::string& request) {
    return static_cast<int>(Hex_value(std::string_view(request).substr(9, 4)));
}

// What the line shows against the rules; empty when it keeps them.
QStringList Violations(const Run& run) {
    QStringList found;
    int mode = 0; // the mode last acknowledged and not ended since; -1 unknown
    bool sample_acked = false;
    bool after_end = false;
    std::map<std::string, int> acked;
    for (std::size_t n = 0; n < run.link.log.size(); ++n) {
        const Exchange_record& exchange = run.link.log[n];
        const std::string& request = exchange.request;
        const std::string function = request.substr(3, 2);
        if (function != "06" && function != "10" && function != "0F") continue;
        const std::string key = Key(request);
        const bool ok = Acked(exchange);
        if (ok) ++acked[key + (function == "06" ? std::to_string(Value(request)) : "")];
        const QString at =
            QString("exchange %1 %2").arg(n).arg(QString::fromStdString(request).trimmed());
        if (key == "060802") {
            const int asked = Value(request);
            if (ok)
                mode = asked;
            else if (asked != mode)
                mode = -1;
        } else if (key == "064003" && mode != 3) {
            found << "trim without its mode: " + at;
        } else if (key == "064004" && mode != 4) {
            found << "trim without its mode: " + at;
        } else if (key == "060803" && mode != 6) {
            found << "level without its test: " + at;
        } else if (key == "0F0000" && mode != 5 && !(after_end && request.substr(15, 2) == "00")) {
            found << "relays without their test: " + at;
        } else if (key == "060800" && Value(request) == 0x11 && !sample_acked) {
            found << "span command without its sample weight: " + at;
        } else if (key == "100110") {
            const Scaling scaling = Division_scaling(exchange.division_code);
            const double weight =
                static_cast<double>(Hex_value(std::string_view(request).substr(15, 4))) *
                scaling.div / std::pow(10.0, scaling.dec);
            bool typed = false;
            for (double w : run.set1_typed)
                typed = typed || std::abs(w - weight) < 1e-9;
            if (!typed)
                found << QString("set-point %1 not typed in this division: ").arg(weight) + at;
        }
        // Both outputs go OFF straight behind the end of the relay test.
        after_end =
            (key == "060802" && Value(request) == 0 && ok) || (after_end && key == "0F0000");
        // The span command counts its sample weight only straight before it (or its retries).
        if (key == "060801")
            sample_acked = ok;
        else if (!(key == "060800" && Value(request) == 0x11))
            sample_acked = false;
    }
    std::map<Group, int> told;
    for (Group group : run.view.written)
        ++told[group];
    for (const auto& [group, times] : told) {
        const Group_spec& block = Group_of(group);
        const std::string key = std::string(block.write_ack);
        int acknowledged = 0;
        for (const auto& [written, count] : acked)
            if (written.compare(0, 6, key) == 0) acknowledged += count;
        if (times > acknowledged)
            found << QString("%1 told written %2 times, acknowledged %3")
                         .arg(QString::fromUtf8(block.name.data()))
                         .arg(times)
                         .arg(acknowledged);
    }
    std::map<Command_outcome, int> done;
    for (Command_outcome outcome : run.view.commands)
        ++done[outcome];
    const auto check = [&](Command_outcome outcome, const std::string& key, const char* name) {
        if (done[outcome] > acked[key])
            found << QString("%1 told %2 times, acknowledged %3")
                         .arg(name)
                         .arg(done[outcome])
                         .arg(acked[key]);
    };
    check(Command_outcome::Zero_done, "06080016", "zero calibration");
    check(Command_outcome::Span_done, "06080017", "span calibration");
    return found;
}

} // namespace

class Test_setup_faults : public QObject {
    Q_OBJECT
private slots:
    void random_actions_on_a_failing_line() {
        int actions = 0, exchanges = 0, violations = 0;
        const int seeds = Seeds();
        for (int seed = 1; seed <= seeds; ++seed) {
            Run run(static_cast<unsigned>(seed));
            run.run();
            actions += static_cast<int>(run.story.size());
            exchanges += static_cast<int>(run.link.log.size());
            QStringList found = Violations(run);
            run.leave();
            found += Journal_violations(run);
            violations += static_cast<int>(found.size());
            if (!found.isEmpty() && qEnvironmentVariableIsSet("RZ_SETUP_FAULT_TRACE"))
                for (const Exchange_record& exchange : run.link.log)
                    qInfo().noquote() << exchange.division_code
                                      << QString::fromStdString(exchange.request).trimmed()
                                      << QString::fromStdString(exchange.reply).trimmed();
            if (!found.isEmpty())
                qWarning().noquote() << "seed" << seed << ":" << found.join("; ")
                                     << "\n  after:" << run.story.join(", ");
        }
        qInfo().noquote() << QString("%1 seeds, %2 actions and faults, %3 exchanges, %4 violations")
                                 .arg(seeds)
                                 .arg(actions)
                                 .arg(exchanges)
                                 .arg(violations);
        QCOMPARE(violations, 0);
    }
};

QTEST_GUILESS_MAIN(Test_setup_faults)
#include "test_setup_faults.moc"

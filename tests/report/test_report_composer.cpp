// The composed report, column by column: header, headings, the label of every line in both
// languages, the dots that bring every value to column 86, and the cases where they cannot.
// Captions come from the text catalogue, as the setup window shows them.

#include <QtTest>
#include <map>

#include "core/texts.h"
#include "report/label_rules.h"
#include "report/report_composer.h"

using namespace rz;

namespace {

// fromStdString reads the bytes as UTF-8, so accented Italian captions and values come through as
// characters.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Every field shows "<name>" unless the case gives it a value of its own, so the line under
// test is the one whose value is the case's.
Report Compose(Language language, std::map<std::string, std::string> values = {},
               const std::string& notes = "Plant 7", const std::string& date = "31/12/2024") {
    Report_source source;
    source.language = language;
    source.date = date;
    source.notes = notes;
    // Captions are looked up under "Form1.<name>" in the report's own language, the same texts the
    // setup window shows.
    source.caption = [language](std::string_view name) {
        return Text("Form1." + std::string(name), language);
    };
    // values is captured by copy, so the lambda stays valid after Compose returns. An unlisted
    // field answers "<IndStr>" for "IndStr", so every default value is unique and names its field.
    source.value = [values](std::string_view field) {
        const auto found = values.find(std::string(field));
        return found != values.end() ? found->second : "<" + std::string(field) + ">";
    };
    return Compose_report(source);
}

// Parameter lines are the lines of two runs: label with its leader, then the value.
std::vector<const Report_line*> Parameter_lines(const Report& report) {
    // Lines are picked only by their number of runs: blank lines have none, while the title, the
    // date and the headings have one.
    std::vector<const Report_line*> lines;
    for (const Report_line& line : report)
        if (line.runs.size() == 2) lines.push_back(&line);
    return lines;
}

// qFatal stops the whole run. A case value that is missing, or that also appears on another line,
// fails loudly instead of checking the wrong line.
const Report_line* Line_with_value(const Report& report, const std::string& value) {
    const Report_line* found = nullptr;
    for (const Report_line* line : Parameter_lines(report))
        if (line->runs[1].text == value) {
            // Two lines showing the same value would make the case ambiguous, for example a value
            // equal to another field's "<name>".
            if (found) qFatal("two lines show %s", value.c_str());
            found = line;
        }
    if (!found) qFatal("no line shows '%s'", value.c_str());
    return found;
}

// The bold one-run lines after the date line.
QStringList Headings(const Report& report) {
    QStringList headings;
    // Starting after the date line keeps the bold title out of the headings. Indexes 0 to 8 are
    // the header block that the header test checks.
    for (size_t i = 7; i < report.size(); ++i)
        if (report[i].runs.size() == 1 && report[i].runs[0].bold)
            headings << Q(report[i].runs[0].text);
    return headings;
}

// The first run of a parameter line is the label, only dots, then one blank.
bool Leads_with(const Report_line& line, const QString& label) {
    const QString lead = Q(line.runs[0].text);
    if (!lead.startsWith(label) || !lead.endsWith(' ')) return false;
    // For label "Input 1 status" and a lead of that label, 64 dots and a blank, mid skips the 14
    // label characters and drops the final blank, leaving the 64 dots. With no dots the middle is
    // empty, which also passes.
    const QString dots = lead.mid(label.size(), lead.size() - label.size() - 1);
    return dots == QString(dots.size(), '.');
}

// Label texts in printing order, as they result from the window's captions.
const char* const English_labels[] = {
    "Device address", "Setpoint 1 value ", "Setpoint 2 value ", "Input 1 status", "Input 2 status",
    "Instrument Software Ver.",
    // Configuration
    "Total capacity of transducers", "Full scale output value (mV/V)", "Net weight (value)",
    "Dead load (value)", "Display resolution", "Input signal (mV/V) (Reference only)",
    "Internal counts (Reference only)", "Operating mode",
    // Parameters
    "Digital filter value ", "Motion band value ", "Auto zero range setting at power up ",
    "Zero tracking ", "Zero Band ",
    // Out 1, then Out 2
    "Operating mode", "Contact status below setpoint value",
    "Positive / Negative weight comparison",
    "Immediate activation / Activation after stabilization", "Hysteresis ",
    "Setpoint activation time length (in 1/10 sec)",
    "Time delay for activating setpoint (in 1/10 sec)", "Operating mode",
    "Contact status below setpoint value", "Positive / Negative weight comparison",
    "Immediate activation / Activation after stabilization", "Hysteresis ",
    "Setpoint activation time length (in 1/10 sec)",
    "Time delay for activating setpoint (in 1/10 sec)",
    // Serial
    "Baud Rate ", "Serial port mode ", "Serial address ",
    "Response delay (SLAVE or MODBUS mode only  in 1/100 sec)",
    "Data Format (N-8-2/E-8-1/O-8-1 for MODBUS mode)", "Com2 Protocol (None for MODBUS mode)",
    "Com2 Address (Profibus/DeviceNet Address) (From 1 to 126)",
    "Com2 Baud Rate (DeviceNet mode only)",
    // Analog
    "Full scale value ", "Analog output source: ", "Analog output selection",
    "No load zero input value"};

// Same 45 lines in the same order as the English list and the fields array in labels. Trailing
// blanks and the odd unbalanced bracket are part of the expected text.
const char* const Italian_labels[] = {
    "Indirizzo Macchina", "Valore Setpoint 1", "Valore Setpoint 2", "Stato Ingresso 1",
    "Stato Ingresso 2", "Vers. Software Strumento",
    // Costanti Peso
    "Portata Totale Nominale delle celle", "Sensibilità media dei trasduttori in mV/V",
    "Portata Utile (Netto)", "Valore di Tara fissa", "Valore Divisione del peso",
    "Segnale d'ingresso in mV/V", "Punti interni dello strumento", "Modo di funzionamento",
    // Param. Peso
    "Parametro di filtro peso ", "Stabilizzazione del peso ",
    "Autozero all'accensione espr. in % rispetto alla portata utile  ",
    "Fattore di inseguimento automatico di zero ", "Divisioni azzerabili ",
    // Out 1, then Out 2
    "Valore con cui viene confrontata la soglia", "Stato dell'uscita sotto il valore del Setpoint",
    "Confronto rispetto a peso positivo o negativo",
    "Confronto rispetto a peso stabile o in movimento", "Isteresi rispetto al Setpoint impostato ",
    "Durata abilitazione (in 1/10 sec)", "Ritardo abilitazione (in 1/10 sec)",
    "Valore con cui viene confrontata la soglia", "Stato dell'uscita sotto il valore del Setpoint",
    "Confronto rispetto a peso positivo o negativo",
    "Confronto rispetto a peso stabile o in movimento", "Isteresi rispetto al Setpoint impostato ",
    "Durata abilitazione (in 1/10 sec)", "Ritardo abilitazione (in 1/10 sec)",
    // Seriale
    "Baud Rate ", "Selezione funzionamento seriale ",
    "Indirizzo seriale o identificativo macchina ",
    "Ritardo risposta in modalità Slave  in 1/100 sec)",
    "Formato Dati (N-8-2/E-8-1/O-8-1 per MODBUS)", "Protocollo Com2 (Nessuno per MODBUS)",
    "Indirizzo Com2 (Indirizzo Profibus/DeviceNet) (da 1 a 126)",
    "Baud Rate Com2 (Solo per DeviceNet)",
    // Analogica
    "Peso corrispondente al fondo scala dell'analogica ",
    "Selezione del valore trasmesso con l'uscita analogica",
    "Selezione del campo di uscita analogica", "Peso di riferimento offset di zero"};

} // namespace

// Lets Language be used as a QTest data column.
Q_DECLARE_METATYPE(rz::Language)

class Test_report_composer : public QObject {
    Q_OBJECT
private slots:
    void header_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("date_line");
        QTest::newRow("English") << Language::English << "Plant 7"
                                 << "                                  PRINT CONFIGURATION  "
                                 << "Date 31/12/2024 Plant 7";
        QTest::newRow("Italian") << Language::Italian << QString::fromUtf8("Caffè Nord")
                                 << "                                  STAMPA CONFIGURAZIONE  "
                                 << QString::fromUtf8("Data 31/12/2024 Caffè Nord");
        // Empty notes: the line ends with the blank after the date.
        QTest::newRow("no notes") << Language::English << ""
                                  << "                                  PRINT CONFIGURATION  "
                                  << "Date 31/12/2024 ";
    }
    void header() {
        QFETCH(Language, language);
        QFETCH(QString, notes);
        QFETCH(QString, title);
        QFETCH(QString, date_line);
        const Report report = Compose(language, {}, notes.toStdString());
        for (int i : {0, 1, 2}) {
            QVERIFY(report[i].runs.empty());
            QCOMPARE(report[i].font_size, 12);
        }
        QCOMPARE(report[3].font_size, 12);
        QCOMPARE(report[3].runs.size(), size_t(1));
        QCOMPARE(report[3].runs[0].column, 1);
        QVERIFY(report[3].runs[0].bold);
        QCOMPARE(Q(report[3].runs[0].text), title);
        for (int i : {4, 5, 7, 8})
            QVERIFY(report[i].runs.empty());
        QCOMPARE(report[6].runs.size(), size_t(1));
        QCOMPARE(report[6].runs[0].column, 7);
        QVERIFY(!report[6].runs[0].bold);
        QCOMPARE(Q(report[6].runs[0].text), date_line);
        // 10 points from the first empty line after the title to the end.
        for (size_t i = 4; i < report.size(); ++i)
            QCOMPARE(report[i].font_size, 10);
    }

    void sections_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("English") << Language::English << QStringList{"Status Instrument",
                                                                     "Configuration",
                                                                     "Parameters",
                                                                     "Relay Outputs   Out 1",
                                                                     "Relay Outputs   Out 2",
                                                                     "Serial",
                                                                     "Analog"};
        QTest::newRow("Italian") << Language::Italian << QStringList{"Stato Strumento",
                                                                     "Costanti Peso",
                                                                     "Param. Peso",
                                                                     "Config. Uscite   Out 1",
                                                                     "Config. Uscite   Out 2",
                                                                     "Seriale",
                                                                     "Analogica"};
    }
    // Each heading in bold at column 7, its lines right after it, one empty line between
    // sections and none after the last.
    void sections() {
        QFETCH(Language, language);
        QFETCH(QStringList, headings);
        const Report report = Compose(language);
        QCOMPARE(Headings(report), headings);
        // 6 + 8 + 5 + 7 + 7 + 8 + 4 = 45, the number of parameter lines, in section order.
        const int lines_per_section[] = {6, 8, 5, 7, 7, 8, 4};
        // Index 9 is the first heading, after the nine header lines.
        size_t at = 9;
        for (int section = 0; section < 7; ++section) {
            // No empty line is expected before the first heading, only between sections.
            if (section > 0) QVERIFY2(report[at++].runs.empty(), "no empty line between sections");
            QCOMPARE(report[at].runs[0].column, 7);
            QCOMPARE(Q(report[at++].runs[0].text), headings[section]);
            for (int i = 0; i < lines_per_section[section]; ++i)
                QCOMPARE(report[at++].runs.size(), size_t(2));
        }
        // Reaching exactly the report's end proves that nothing follows the last section, not even
        // a blank line.
        QCOMPARE(at, report.size());
        // The default value "<RifZero>" confirms that the last line belongs to the last analog
        // field.
        QCOMPARE(Q(report.back().runs[1].text), QString("<RifZero>"));
    }

    void labels_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Italian") << Language::Italian;
    }
    // Every label text as the rules make it from the window's captions, in printing order,
    // each with the value of its own field.
    void labels() {
        QFETCH(Language, language);
        // expected is a reference to a 45-element array, so std::size gives its length for the
        // count check.
        const auto& expected = language == Language::English ? English_labels : Italian_labels;
        // Field names are in printing order, matching the label lists entry by entry. Each
        // expected value is the "<field>" default that Compose gives.
        const char* const fields[] = {
            "IndStr",  "Set1",      "Set2",     "Ingresso1",    "Ingresso2", "Versione", "Capac",
            "Sensib",  "Teonet",    "Teotara",  "ValDiv",       "MilliV",    "Punti",    "OpMode",
            "Filtro",  "Stabilità", "Autozero", "Inseguimento", "ZeroBand",  "NeLor1",   "ApCh1",
            "PoNe1",   "NoSta1",    "Iste1",    "Disab1",       "RiEcc1",    "NeLor2",   "ApCh2",
            "PoNe2",   "NoSta2",    "Iste2",    "Disab2",       "RiEcc2",    "Baud",     "ModSer",
            "Indir",   "RiRis",     "DatiCom1", "ProtoCom2",    "AddrCom2",  "BRCom2",   "FsAna",
            "TipoAna", "CampoAna",  "RifZero"};
        const Report report = Compose(language);
        const auto lines = Parameter_lines(report);
        QCOMPARE(lines.size(), std::size(expected));
        for (size_t i = 0; i < lines.size(); ++i) {
            QVERIFY2(Leads_with(*lines[i], QString::fromUtf8(expected[i])),
                     lines[i]->runs[0].text.c_str());
            QCOMPARE(Q(lines[i]->runs[1].text), "<" + QString::fromUtf8(fields[i]) + ">");
        }
    }

    void parameter_line_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("dots");
        // The dots make label + dots + blank + value fill the 80 columns from 7 to 86, so dots =
        // 79 − label − value. Here 79 − 14 − 1 = 64.
        QTest::newRow("14-character label, one-character value") << Language::English << "Ingresso1"
                                                                 << "1"
                                                                 << "Input 1 status" << 64;
        // 79 − 14 − 6 = 59: leading blanks in a value count like any other character.
        QTest::newRow("14-character label, six-character value") << Language::English << "IndStr"
                                                                 << "    15"
                                                                 << "Device address" << 59;
        // 35 + 14 characters, 50 bytes: the dots count characters.
        QTest::newRow("accented label")
            << Language::Italian << "RiRis"
            << "  5" << QString::fromUtf8("Ritardo risposta in modalità Slave  in 1/100 sec)")
            << 27;
        // The label is 56 characters and the value 3, so 79 − 56 − 3 = 20.
        QTest::newRow("English delay")
            << Language::English << "RiRis"
            << " 10"
            << "Response delay (SLAVE or MODBUS mode only  in 1/100 sec)" << 20;
        // The cut keeps the two blanks before the bracket, making the label 64 characters. 79 − 64
        // − 4 = 11.
        QTest::newRow("cut keeps its blanks")
            << Language::Italian << "Autozero"
            << " 0.0"
            << "Autozero all'accensione espr. in % rispetto alla portata utile  " << 11;
        // The label is 36 characters and "Profibus" is 8, so 79 − 36 − 8 = 35.
        QTest::newRow("closed") << Language::English << "ProtoCom2"
                                << "Profibus"
                                << "Com2 Protocol (None for MODBUS mode)" << 35;
        // An empty value still gets a blank after the dots: 79 − 14 − 0 = 65, so the line ends at
        // column 85.
        QTest::newRow("list without selection") << Language::English << "NeLor2"
                                                << ""
                                                << "Operating mode" << 65;
        // A 57-character label and a 22-character value fill exactly 79, so the blank alone
        // separates them and the value still ends at 86.
        QTest::newRow("79 characters: no dots")
            << Language::English << "AddrCom2"
            << "1234567890123456789012"
            << "Com2 Address (Profibus/DeviceNet Address) (From 1 to 126)" << 0;
        // 57 + 27 = 84 is past 79. There are no dots, and the value ends at 7 + 57 + 1 + 27 − 1 =
        // 91.
        QTest::newRow("past 79 characters: no dots, runs past the column")
            << Language::English << "AddrCom2"
            << "123456789012345678901234567"
            << "Com2 Address (Profibus/DeviceNet Address) (From 1 to 126)" << 0;
    }
    // Label at column 7, dots, one blank, the value in bold ending at column 86.
    void parameter_line() {
        QFETCH(Language, language);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(int, dots);
        const Report report = Compose(language, {{field.toStdString(), value.toStdString()}});
        const Report_line& line = *Line_with_value(report, value.toStdString());
        QCOMPARE(line.font_size, 10);
        QCOMPARE(line.runs[0].column, 7);
        QVERIFY(!line.runs[0].bold);
        QCOMPARE(Q(line.runs[0].text), label + QString(dots, '.') + ' ');
        QVERIFY(line.runs[1].bold);
        // The value starts right after the blank, for example 7 + 14 + 64 + 1 = 86, where a
        // one-character value also ends.
        QCOMPARE(line.runs[1].column, 7 + int(label.size()) + dots + 1);
        const int last_column = line.runs[1].column + int(value.size()) - 1;
        // Columns 7 to 86 hold 80 characters. Less the separating blank, 79 are left for label and
        // value together.
        if (label.size() + value.size() <= 79)
            QCOMPARE(last_column, 86);
        else
            QVERIFY(last_column > 86);
        // Line_text fills columns 1 to 6 with blanks before the label, which starts at column 7.
        QCOMPARE(Q(Line_text(line)), QString(6, ' ') + label + QString(dots, '.') + ' ' + value);
    }

    // The other language changes texts, not where anything goes: same lines, same sizes,
    // same runs at the same columns and weights.
    void other_language_keeps_layout() {
        // The values cover blank-padded numbers and an empty list selection, the cases where the
        // dot count depends on the value.
        const std::map<std::string, std::string> values = {
            {"Capac", "   1000"}, {"Baud", "9600"}, {"RiRis", "  5"}, {"NeLor1", ""}};
        const Report english = Compose(Language::English, values);
        const Report italian = Compose(Language::Italian, values);
        QCOMPARE(english.size(), italian.size());
        int changed = 0;
        for (size_t i = 0; i < english.size(); ++i) {
            QCOMPARE(english[i].font_size, italian[i].font_size);
            QCOMPARE(english[i].runs.size(), italian[i].runs.size());
            if (english[i].runs.empty()) continue;
            QCOMPARE(english[i].runs[0].column, italian[i].runs[0].column);
            QCOMPARE(english[i].runs.back().bold, italian[i].runs.back().bold);
            // Every value ends where its counterpart does.
            if (english[i].runs.size() == 2)
                QCOMPARE(Char_count(Line_text(english[i])), Char_count(Line_text(italian[i])));
            // Only the first run is compared, so values never count, and the date line counts
            // through its first word, "Date" against "Data".
            changed += english[i].runs[0].text != italian[i].runs[0].text ? 1 : 0;
        }
        // Title, date word, 7 headings and 45 labels; only "Baud Rate " reads the same.
        QCOMPARE(changed, 1 + 1 + 7 + 45 - 1);
    }

    // The rules on captions the catalogue does not have, such as a caption without brackets.
    void label_rules_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("rule");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("label");
        // Rules are passed as int columns and turned back into Label_rule in label_rules, since
        // only Language is declared as a metatype.
        const int whole = int(Label_rule::Whole), cut = int(Label_rule::Cut),
                  tenths = int(Label_rule::Cut_tenths), delay = int(Label_rule::Delay),
                  closed = int(Label_rule::Closed);
        QTest::newRow("whole keeps brackets")
            << "A (b) c" << whole << Language::English << "A (b) c";
        // Cut keeps everything before the first '(' including the blank before it, so "A (b) (c)"
        // becomes "A ".
        QTest::newRow("cut at the first bracket")
            << "A (b) (c)" << cut << Language::English << "A ";
        QTest::newRow("cut without bracket")
            << "Zero Band" << cut << Language::English << "Zero Band";
        // A caption that opens with a bracket leaves an empty label.
        QTest::newRow("cut at the start") << "(x)" << cut << Language::English << "";
        // Tenths adds "(in 1/10 sec)" with no blank in front.
        QTest::newRow("tenths without bracket")
            << "Delay" << tenths << Language::Italian << "Delay(in 1/10 sec)";
        // With no ')' the English delay rule keeps the whole caption and adds " in 1/100 sec)".
        QTest::newRow("delay, English, without closing")
            << "Delay (slave" << delay << Language::English << "Delay (slave in 1/100 sec)";
        // The Italian delay rule cuts at the first '(' and then adds " in 1/100 sec)", which gives
        // the double blank of "Ritardo  in".
        QTest::newRow("delay, Italian, cuts at the opening")
            << "Ritardo (a) (b)" << delay << Language::Italian << "Ritardo  in 1/100 sec)";
        // Closed keeps text up to and including the first ')'. When there is none, as in "P (a",
        // it adds one.
        QTest::newRow("closed at the first closing")
            << "P (a) (b)" << closed << Language::English << "P (a)";
        QTest::newRow("closed without closing") << "P (a" << closed << Language::English << "P (a)";
    }
    void label_rules() {
        QFETCH(QString, caption);
        QFETCH(int, rule);
        QFETCH(Language, language);
        QFETCH(QString, label);
        QCOMPARE(Q(Label_text(caption.toStdString(), Label_rule(rule), language)), label);
    }
};

// No QApplication object is created: these tests build reports and compare values, and show no
// windows.
QTEST_APPLESS_MAIN(Test_report_composer)
#include "test_report_composer.moc"

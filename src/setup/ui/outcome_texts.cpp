/*
 * Builds the status-line and dialog texts for the setup window from keyed UI texts in the chosen
 * language, filling the %1 and %2 slots with group nouns, refusal reasons, counts or file names.
 * Refusal_reason turns an exception code into text. Fault_reason maps each parameter fault to its
 * own reason key. The other functions combine these into whole messages.
 */
#include "outcome_texts.h"

#include <QFileInfo>
#include <QStringList>
#include <string>
#include <utility>

#include "widgets/ui_text.h"

namespace rz {

namespace {

QString Nouns(const std::vector<Group>& groups, Language language) {
    QStringList nouns;
    for (Group group : groups)
        nouns << Group_noun(group, language);
    // Groups are joined with ", " in the order given.
    return nouns.join(QStringLiteral(", "));
}

} // namespace

QString Written_text(Group group, Language language) {
    return Ui_text("Status.written." + std::string(Group_key(group)), language);
}

QString Group_noun(Group group, Language language) {
    return Ui_text("Status.group." + std::string(Group_key(group)), language);
}

QString Refusal_reason(int exception_code, Language language) {
    // Code 0 means no acknowledgement came; codes 1 to 4 each have their own text.
    if (exception_code == 0) return Ui_text("Status.not_acknowledged", language);
    if (exception_code >= 1 && exception_code <= 4)
        return Ui_text("Status.exception." + std::to_string(exception_code), language);
    // Any other code is shown as two upper-case hex digits, so 11 becomes "0B" and 131 becomes
    // "83".
    const QString code = QString::number(exception_code, 16).toUpper().rightJustified(2, '0');
    return Ui_text("Status.exception.other", language).arg(code);
}

QString Given_up_text(Group group, int exception_code, Language language) {
    return Ui_text("Status.given_up", language)
        .arg(Group_noun(group, language), Refusal_reason(exception_code, language));
}

QString Command_text(Command_outcome outcome, int exception_code, Language language) {
    using O = Command_outcome;
    const char* key = nullptr;
    switch (outcome) {
    case O::Division_written:
        // A written division reads like any written group, so it reuses that text.
        return Written_text(Group::Division, language);
    case O::Zero_done:
        key = "zero_done";
        break;
    case O::Span_done:
        key = "span_done";
        break;
    case O::Memory_reset_done:
        key = "reset_done";
        break;
    case O::Trim_written:
        key = "trim_written";
        break;
    case O::Span_refused:
        key = "span_refused";
        break;
    case O::Zero_given_up:
        key = "zero_given_up";
        break;
    case O::Span_given_up:
        key = "span_given_up";
        break;
    case O::Sample_given_up:
        key = "sample_given_up";
        break;
    case O::Memory_reset_given_up:
        key = "reset_given_up";
        break;
    case O::Adjust_mode_given_up:
        key = "adjust_mode_given_up";
        break;
    case O::Test_mode_given_up:
        key = "test_mode_given_up";
        break;
    case O::End_given_up:
        key = "end_given_up";
        break;
    case O::Trim_given_up:
        key = "trim_given_up";
        break;
    case O::Output_given_up:
        key = "output_given_up";
        break;
    case O::Mode_not_in_force:
        key = "mode_not_in_force";
        break;
    }
    const QString text = Ui_text("Status.command." + std::string(key), language);
    // The reason is filled in only where the text has a slot for it; the other outcomes ignore
    // exception_code.
    return text.contains(QStringLiteral("%1")) ? text.arg(Refusal_reason(exception_code, language))
                                               : text;
}

QString Fault_reason(Param_fault fault, Language language) {
    using F = Param_fault;
    static constexpr std::pair<Param_fault, const char*> Reasons[] = {
        {F::Division_unread, "division_unread"},
        {F::Trims_unread, "trims_unread"},
        {F::Fraction_not_held, "fraction"},
        {F::Weight_out_of_register, "register"},
        {F::Sample_weight_missing, "sample_missing"},
        {F::Capac_below_load, "capac_below_load"},
        {F::Capac_above_limit, "capac_above_limit"},
        {F::Capac_above_ten_net, "capac_above_ten_net"},
        {F::Sensib_out_of_range, "sensib"},
        {F::Filtro_out_of_range, "filtro"},
        {F::Stabilita_out_of_range, "stabilita"},
        {F::Autozero_out_of_range, "autozero"},
        {F::Inseguimento_out_of_range, "inseguimento"},
        {F::ZeroBand_out_of_range, "zeroband"},
        {F::Iste1_above_limit, "iste1"},
        {F::Iste2_above_limit, "iste2"},
        {F::Indir_below_one, "indir"},
        {F::Indir_above_bus, "indir"},
        {F::Modbus_data_format, "modbus_data"},
        {F::Modbus_com2_in_use, "modbus_com2"},
        {F::RifZero_above_FsAna, "rifzero"},
    };
    // The lookup is a linear scan. Both Indir faults share the "indir" text, and a fault not
    // listed gets the general "values" reason.
    for (const auto& [known, key] : Reasons)
        if (known == fault) return Ui_text(std::string("Status.fault.") + key, language);
    return Ui_text("Status.fault.values", language);
}

QString Refused_text(Group group, Param_fault fault, Language language) {
    return Ui_text("Status.refused", language)
        .arg(Group_noun(group, language), Fault_reason(fault, language));
}

QString Span_refused_text(Param_fault fault, Language language) {
    return Ui_text("Status.span_refused", language).arg(Fault_reason(fault, language));
}

QString Unwritten_note(const std::vector<Group>& unwritten, Language language) {
    // When no group is unwritten the note is empty, so callers can append it unconditionally.
    if (unwritten.empty()) return {};
    return Ui_text("DialogA.unwritten", language).arg(Nouns(unwritten, language));
}

QString Load_done_text(int written, const std::vector<Group>& failed, Language language) {
    if (failed.empty()) return Ui_text("Status.load_done", language).arg(written);
    // The written count always fills the first slot, and the failed groups fill the second only
    // when there are any.
    return Ui_text("Status.load_failed", language).arg(written).arg(Nouns(failed, language));
}

QString File_saved_text(const QString& path, Language language) {
    // Only the file's name is shown, not its folder.
    return Ui_text("Status.file_saved", language).arg(QFileInfo(path).fileName());
}

QString Report_sent_text(bool as_pdf, const QString& where, Language language) {
    // An empty destination gives an empty text, so nothing is reported.
    if (where.isEmpty()) return {};
    return Ui_text(as_pdf ? "Status.report_pdf" : "Status.report_printed", language).arg(where);
}

} // namespace rz

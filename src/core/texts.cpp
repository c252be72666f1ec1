#include "texts.h"

#include <algorithm>
#include <array>

namespace rz {
namespace {

// Keys are "<window>.<control>" or "Msg.<message>.<part>". A new text is one more row.
// Texts that read the same in both languages are still written twice, so that every row
// has the same shape.
constexpr Text_row Rows[] = {
    // Monitor window
    {"Form2.title", "Programma di Comunicazione Seriale e Setup Strumento Rizeraz",
     "RADUZEZE CONFIGURATION"},
    {"Form2.Command1", "Esci dall'Applicazione", "Quit"},
    {"Form2.opz", "Opzioni", "Option"},
    {"Form2.pse", "Porta Seriale", "Serial Port"},
    {"Form2.Lin", "Lingua", "Language"},
    {"Form2.Info", "Informazioni su RADUZEZE", "About RADUZEZE"},
    {"Form2.Check1", "Addr. ", "Addr. "}, // followed by the address
    {"Form2.error", " ERRORE", " ERROR"},

    // Messages
    {"Msg.wrong_port.title", "Attenzione !!", "Attention !!"},
    {"Msg.wrong_port.text", "Il numero della porta seriale é errato",
     "The number of serial port is wrong"},
    // %1 is the file, %2 the reason the system gave
    {"Msg.write_failed.text", "Impossibile scrivere %1: %2", "%1 could not be written: %2"},
    // Status line of the monitor while its port is gone: %1 the COM number, %2 the device
    {"Msg.line_status", "Porta COM%1 (%2) non disponibile, nuovo tentativo",
     "Port COM%1 (%2) not available, retrying"},
    // Why a port cannot be used, before the system's own words
    {"Msg.port.not_found", "il dispositivo non esiste", "the device does not exist"},
    {"Msg.port.no_permission", "accesso negato", "access denied"},
    {"Msg.port.in_use", "in uso da un altro programma", "in use by another program"},
    {"Msg.port.not_serial", "non è una porta seriale", "not a serial port"},
    {"Msg.port.gone", "il dispositivo è stato scollegato", "the device went away"},
    {"Msg.port.other", "impossibile aprire la porta", "the port cannot be opened"},

    // Dialog Comm
    {"Comm.title", "Impostazione Numero COMM", "COMM Number"},
    {"Comm.Option1", "COM1", "COM1"},
    {"Comm.Option2", "COM2", "COM2"},
    {"Comm.Option3", "COM3", "COM3"},
    {"Comm.Option4", "COM4", "COM4"},
    {"Comm.Option5", "COM5", "COM5"},
    {"Comm.Option6", "COM6", "COM6"},
    {"Comm.OKButton", "OK", "OK"},
    {"Comm.CancelButton", "Annulla", "Cancel"},

    // Dialog Ling
    {"Ling.title", "Lingua", "Language"},
    {"Ling.Option1", "Italiano", "Italian"},
    {"Ling.Option2", "Inglese", "English"},
    {"Ling.OKButton", "OK", "OK"},
    {"Ling.CancelButton", "Annulla", "Cancel"},

    // About window
    {"frmAbout.title", "RADUZEZE", "RADUZEZE"},
    {"frmAbout.Label1", " WELCOME TO RADUZEZE", " WELCOME TO RADUZEZE"},
    {"frmAbout.Label2", "Weight transmitters of the Rizeraz family",
     "Weight transmitters of the Rizeraz family"},
    {"frmAbout.Label3", "Varuvor", "Varuvor"},
    {"frmAbout.Version", "PC Software Version ", "PC Software Version "}, // then the number
};

} // namespace

std::span<const Text_row> Text_rows() {
    return Rows;
}

std::string Text(std::string_view key, bool english) {
    const auto row = std::find_if(std::begin(Rows), std::end(Rows),
                                  [&](const Text_row& r) { return r.key == key; });
    if (row == std::end(Rows)) return std::string(key);
    return std::string(english ? row->english : row->italian);
}

} // namespace rz

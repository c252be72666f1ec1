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
    // The monitor's menu of the line's tools (the menu's word is the same in both languages)
    {"Form2.bus", "&Bus", "&Bus"},
    {"Form2.find", "&Cerca strumenti", "&Find instruments"},
    {"Form2.statistics", "&Statistiche di linea", "Line &statistics"},
    {"Form2.traffic", "&Traffico di linea", "Line &traffic"},
    {"Form2.trend", "&Andamento del peso", "Weight tr&end"},
    {"Form2.record", "&Registra pesi...", "&Record weights..."},
    // Added to the monitor's title while it records: %1 the file's name
    {"Form2.recording", " - registrazione in %1", " - recording to %1"},
    // A weight cell not read since the polling (re)started: its tooltip
    {"Form2.not_read", "Non ancora letto", "Not read yet"},
    // The monitor's status bar: %1 the COM port and its device; %1 the file recorded to;
    // %1 the polling passes a second, with its tooltip
    {"Form2.port", "Porta: %1", "Port: %1"},
    {"Form2.recording_status", "Registrazione: %1", "Recording: %1"},
    {"Form2.pass_rate", "%1 cicli/s", "%1 passes/s"},
    {"Form2.pass_rate.tip", "Cicli completi di lettura degli strumenti spuntati al secondo",
     "Polling passes over the ticked instruments a second"},

    // Recording the weights to a CSV file
    {"Record.title", "Registra pesi", "Record weights"},
    {"Record.filter", "File CSV (*.csv)", "CSV files (*.csv)"},
    {"Record.file_name", "pesi.csv", "weights.csv"},
    {"Record.stop_question",
     "I pesi sono in registrazione: fermare la registrazione per cambiare gli strumenti spuntati?",
     "The weights are being recorded: stop the recording to change the ticked instruments?"},
    // %1 the file, %2 the system's reason
    {"Record.failed",
     "Registrazione fermata: %1 non può essere scritto (%2). Quanto già scritto resta nel file.",
     "Recording stopped: %1 could not be written (%2). What was written stays in the file."},

    // Finding the instruments on the bus: %1 the address in hand, %2 the last address
    {"Scan.title", "Cerca strumenti", "Find instruments"},
    {"Scan.progress", "Indirizzo %1 di %2", "Address %1 of %2"},
    {"Scan.cancel", "Annulla", "Cancel"},
    {"Scan.apply", "&Applica", "&Apply"},
    // %1 how many answered
    {"Scan.found", "Strumenti che hanno risposto: %1. \"Applica\" spunta esattamente questi.",
     "Instruments that answered: %1. \"Apply\" ticks exactly these."},
    {"Scan.none", "Nessuno strumento ha risposto.", "No instrument answered."},
    {"Scan.address", "Indirizzo", "Address"},
    {"Scan.version", "Versione", "Version"},
    {"Scan.answers", "Risponde", "Answers"},
    {"Scan.ticked", "Spuntato ora", "Ticked now"},
    {"Scan.yes", "sì", "yes"},
    {"Scan.no", "no", "no"},
    // %1 the port and why it cannot be used
    {"Scan.no_line", "La ricerca non è possibile: %1. Nulla è stato cambiato.",
     "The search cannot be made: %1. Nothing was changed."},

    // Backing up, comparing and restoring every instrument of the bus at once
    {"Form2.backup", "Sal&va configurazioni...", "&Back up configurations..."},
    {"Form2.compare", "C&onfronta con backup...", "&Compare with backup..."},
    {"Form2.restore", "Ri&pristina configurazioni...", "Rest&ore configurations..."},
    {"Jobs.backup.title", "Salva configurazioni", "Back up configurations"},
    {"Jobs.compare.title", "Confronta con backup", "Compare with backup"},
    {"Jobs.restore.title", "Ripristina configurazioni", "Restore configurations"},
    // %1 the instrument in hand, %2 how many the job has
    {"Jobs.progress", "Strumento %1 di %2", "Instrument %1 of %2"},
    {"Jobs.cancel", "Annulla", "Cancel"},
    // %1 the port and why it cannot be used
    {"Jobs.no_line", "Non è possibile: %1. Nulla è stato cambiato.",
     "It cannot be done: %1. Nothing was changed."},
    {"Jobs.no_ticked", "Nessuno strumento è spuntato.", "No instrument is ticked."},
    // %1 why the folder or one of its files cannot be used (the system's or the file's words)
    {"Jobs.folder_refused", "La cartella non può essere usata: %1",
     "The folder cannot be used: %1"},
    // %1 when the backup already in the chosen folder was made
    {"Jobs.replace_backup", "La cartella contiene già un backup (%1). Sostituirlo con uno nuovo?",
     "The folder already holds a backup (%1). Replace it with a new one?"},
    // %1 the names of the folder's *.stp files that name no address, one a line
    {"Jobs.files_ignored",
     "Questi file non si chiamano addr01.stp ... addr32.stp e sono lasciati fuori:\n%1",
     "These files are not named addr01.stp ... addr32.stp and are left out:\n%1"},
    // %1 the folder
    {"Jobs.backup.done", "Configurazioni salvate in %1:", "Configurations saved in %1:"},
    {"Jobs.compare.done", "Strumenti confrontati con %1:", "Instruments compared with %1:"},
    // Why a backup did not take the earlier one's place: %1 the folder
    {"Jobs.backup.ended_early",
     "Il backup è finito prima di tutti gli strumenti: la cartella %1 resta com'era.",
     "The backup ended before every instrument was done: %1 is left as it was."},
    {"Jobs.backup.not_written",
     "Un file del backup non è stato scritto: la cartella %1 resta com'era.",
     "A file of the backup could not be written: %1 is left as it was."},
    // %2 what failed, in the system's words
    {"Jobs.backup.swap_failed", "Il nuovo backup non ha preso il posto del precedente in %1: %2",
     "The new backup could not take the earlier one's place in %1: %2"},
    {"Jobs.restore.done", "Configurazioni ripristinate da %1:", "Configurations restored from %1:"},
    {"Jobs.restore.question", "Scrivere queste configurazioni negli strumenti?",
     "Write these configurations into the instruments?"},
    // %1 the address
    {"Jobs.address", "Indirizzo %1", "Address %1"},
    {"Jobs.same", "nessuna differenza", "no difference"},
    // A difference: %1 the field, %2 the instrument's value, %3 the file's
    {"Jobs.difference", "%1: strumento %2, file %3", "%1: instrument %2, file %3"},
    {"Jobs.ok", "ok", "ok"},
    {"Jobs.close", "Chiudi", "Close"},
    {"Jobs.write", "Scrivi", "Write"},
    {"Jobs.dont_write", "Non scrivere", "Do not write"},
    {"Jobs.failed", "errore, non scritto", "failed"},
    {"Jobs.not_written", "non scritto", "not written"},
    {"Jobs.cancelled", "non fatto: interrotto prima", "not done: cancelled before"},
    {"Jobs.problem.No_answer", "non risponde", "no answer"},
    {"Jobs.problem.Line_lost", "linea persa", "the line was lost"},
    {"Jobs.problem.Unread", "configurazione non letta per intero",
     "the configuration could not be read whole"},
    {"Jobs.problem.Not_written", "file non scritto", "the file was not written"},
    {"Jobs.problem.Groups_failed", "non tutti i gruppi scritti", "not every group was written"},
    // %1 the address the instrument answers at after its serial block
    {"Jobs.moved", "ora risponde all'indirizzo %1", "now answers at address %1"},
    {"Jobs.group.Configuration", "Configurazione", "Configuration"},
    {"Jobs.group.OpMode", "Modo operativo", "Operating mode"},
    {"Jobs.group.Division", "Divisione", "Division"},
    {"Jobs.group.Setpoints", "Set-point", "Set-points"},
    {"Jobs.group.Parameters", "Parametri", "Parameters"},
    {"Jobs.group.Outputs", "Uscite relè", "Relay outputs"},
    {"Jobs.group.Serial", "Seriale", "Serial"},
    {"Jobs.group.Analog", "Analogica", "Analog"},

    // The line's statistics, one row per ticked address
    {"Stats.title", "Statistiche di linea", "Line statistics"},
    {"Stats.address", "Indirizzo", "Address"},
    {"Stats.requests", "Richieste", "Requests"},
    {"Stats.answered", "Risposte", "Answered"},
    {"Stats.timeouts", "Time-out", "Time-outs"},
    {"Stats.bad_lrc", "LRC errato", "Wrong LRC"},
    {"Stats.malformed", "Malformate", "Malformed"},
    {"Stats.wrong_length", "Lunghezza errata", "Wrong length"},
    {"Stats.exceptions", "Eccezioni", "Exceptions"},
    {"Stats.failure_rate", "Errori %", "Failures %"},
    {"Stats.last_ms", "Ultima risposta ms", "Last response ms"},
    {"Stats.highest_ms", "Risposta massima ms", "Highest response ms"},
    {"Stats.last_failure", "Ultimo errore", "Last failure"},
    {"Stats.reset", "&Azzera", "&Reset"},
    {"Stats.close", "&Chiudi", "&Close"},

    // The weight trend: one line per address read, the last minutes up to now
    {"Trend.title", "Andamento del peso", "Weight trend"},
    {"Trend.weight", "Peso", "Weight"},
    // The weight axis: the instruments do not tell their unit, each shows its own
    {"Trend.weight_axis", "Peso (nell'unità degli strumenti)", "Weight (in the instruments' unit)"},
    {"Trend.time", "Ora", "Time"},
    {"Trend.span", "I&ntervallo:", "Time s&pan:"},
    {"Trend.span_1min", "1 min", "1 min"},
    {"Trend.span_10min", "10 min", "10 min"},
    {"Trend.span_1h", "1 h", "1 h"},
    {"Trend.save", "Salva &immagine...", "&Save picture..."},
    {"Trend.save_title", "Salva immagine", "Save picture"},
    {"Trend.png_files", "Immagini PNG (*.png)", "PNG images (*.png)"},
    {"Trend.close", "&Chiudi", "&Close"},

    // Messages
    {"Msg.wrong_port.title", "Attenzione !!", "Attention !!"},
    {"Msg.wrong_port.text", "Il numero della porta seriale é errato",
     "The number of serial port is wrong"},
    // %1 is the file, %2 the reason the system gave
    {"Msg.write_failed.text", "Impossibile scrivere %1: %2", "%1 could not be written: %2"},
    // %1 the settings folder, %2 the reason the system gave
    {"Msg.settings_folder.text",
     "Impossibile usare la cartella delle impostazioni %1: %2\n"
     "Le impostazioni di questa sessione non verranno conservate.",
     "The settings folder %1 cannot be used: %2\nThe settings of this session will not be kept."},
    // Status line of the monitor while its port is gone: %1 the COM number, %2 the device
    {"Msg.line_status", "Porta COM%1 (%2) non disponibile, nuovo tentativo",
     "Port COM%1 (%2) not available, retrying"},
    // Why a port cannot be used, before the system's own words
    {"Msg.port.not_found", "il dispositivo non esiste", "the device does not exist"},
    {"Msg.port.no_permission", "accesso negato", "access denied"},
    // What to do about it on Linux, the line under the reason
    {"Msg.port.no_permission.linux",
     "Far aggiungere il proprio utente al gruppo dialout (sudo adduser $USER dialout), poi "
     "uscire dalla sessione e rientrare.",
     "Have your user added to the dialout group (sudo adduser $USER dialout), then log out and "
     "log in again."},
    {"Msg.port.in_use", "in uso da un altro programma", "in use by another program"},
    {"Msg.port.not_serial", "non è una porta seriale", "not a serial port"},
    {"Msg.port.gone", "il dispositivo è stato scollegato", "the device went away"},
    {"Msg.port.other", "impossibile aprire la porta", "the port cannot be opened"},
    // Status line when a pass over the line failed inside the program: %1 what went wrong
    {"Msg.pass_failed", "Errore interno durante la comunicazione (%1), si prosegue",
     "Internal fault during communication (%1), carrying on"},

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

    // The leave question of the setup window
    {"DialogA.title", "Attenzione !!", "Attention !!"},
    {"DialogA.Label1", "Vuoi Salvare le modifiche sullo strumento?",
     "Do you want to save changes to instrument?"},
    {"DialogA.OKButton", "OK", "OK"},
    {"DialogA.CancelButton", "NO (Reset)", "NO (Reset)"},

    // The datasheet calibration question after a zero calibration
    {"modteor.title", "Attenzione !!", "Attention !!"},
    {"modteor.Label1", "Vuoi modificare la taratura teorica?",
     "Datasheet calibration will be modified!"},
    {"modteor.OKButton", "OK", "OK"},
    {"modteor.CancelButton", "NO", "NO"},

    // The capacity changed after "New Configuration"
    {"Msg.capacity.title", "Attenzione !!", "Warning !!"},
    {"Msg.capacity.text",
     "Attenzione. Altri parametri dipendono da questa impostazione. Accertarsi della loro "
     "compatibilità",
     "Warning. Other parameters depend on this setting. Be sure they are compatible"},

    // The memory reset's password dialog
    {"Dialog_passw.title", "Password", "Password"},
    {"Dialog_passw.Label1",
     "Per cancellare la memoria dello strumento, inserire la password e premere invia:",
     "To reset instrument memory, insert the correct password and press Send:"},
    {"Dialog_passw.OKButton", "Invia", "Send"},
    {"Dialog_passw.CancelButton", "Annulla", "Cancel"},
    {"Msg.wrong_password.title", "RADUZEZE", "RUZODURED"},
    {"Msg.wrong_password.text", "Password errata", "Incorrect password"},

    // Setup files. The program's own title heads the plain notices.
    {"Msg.program.title", "RADUZEZE", "RADUZEZE"},
    {"Msg.file.title", "Attenzione !!", "Attention !!"},
    {"Msg.save_unread.text",
     "Errore di comunicazione con lo Strumento !\nOperazione di salvataggio impossibile !",
     "Communication error !\nImpossible to save !"},
    {"Msg.file_too_long.text", "Il file è troppo grande per poter essere aperto.",
     "The file is too long to be open."},
    {"Msg.open_failed.text", "Impossibile aprire il file: ", "Impossible to open file: "},
    // %1 is the file, %2 the first line holding a control character
    {"Msg.not_setup_file.text",
     "Il file %1 non è un file di impostazioni: la riga %2 non è testo. Nessun valore letto.",
     "%1 is not a setup file: line %2 is not text. No value was read."},
    // %1 the file, %2 the number of lines it holds
    {"Msg.file_short.text",
     "Il file %1 termina alla riga %2 di 39: i campi seguenti mantengono i loro valori.",
     "%1 ends at line %2 of 39: the fields after it keep their values."},
    {"Msg.file_short.unwritten",
     "I gruppi di parametri non letti per intero dal file non sono stati scritti.",
     "The parameter groups the file does not hold in full were not written."},
    // A group whose values the file gives but the window would not accept from the keyboard
    {"Msg.file_bad_value.text", "Valore non valido nel file per %1: \"%2\"",
     "Invalid value in the file for %1: \"%2\""},
    // A loaded group's write that the instrument did not acknowledge
    {"Msg.load_group.Configuration",
     "Si è verificato un errore nella scrittura delle costanti peso",
     "An error occurs during the writing of Parameters"},
    {"Msg.load_group.OpMode", "Si è verificato un errore nella scrittura del modo di funzionamento",
     "An error occurs during the writing of operating mode"},
    {"Msg.load_group.Division", "Si è verificato un errore nella scrittura del valore divisione",
     "An error occurs during the writing of resolution display"},
    {"Msg.load_group.Setpoints", "Si è verificato un errore nella scrittura dei SetPoint",
     "An error occurs during the writing of SetPoint"},
    {"Msg.load_group.Parameters", "Si è verificato un errore nella scrittura dei parametri peso",
     "An error occurs during the writing of filters/z-track"},
    {"Msg.load_group.Outputs",
     "Si è verificato un errore nella scrittura dei parametri\nper la configurazione delle uscite",
     "An error occurs during the writing of I/O configuration parameters"},
    {"Msg.load_group.Serial",
     "Si è verificato un errore nella scrittura dei parametri della porta seriale",
     "An error occurs during the writing of serial communication parameters"},
    {"Msg.load_group.Analog",
     "Si è verificato un errore nella scrittura dei parametri della scheda analogica",
     "An error occurs during the writing of analog output configuration"},

    // Setup window. Keys are "Form1.<control>"; "Form1.<control>.<state>" for a control
    // whose caption changes with the window's state, "Form1.SSTab1.<n>" for the tabs.
    {"Form1.title", "Gestione Parametri e Setup Strumento Rizeraz", "RADUZEZE SET UP MENU"},
    {"Form1.opz", "Opzioni", "Option"},
    {"Form1.Ap", "Apri File di Impostazioni", "Open file setup"},
    {"Form1.Sal", "Salva File di Impostazioni", "Save file setup"},
    {"Form1.Reset", "Cancellazione memoria strumento", "Reset instrument memory"},
    {"Form1.Esc", "Esci", "Exit"},
    {"Form1.Edit", "Edit", "Edit"},
    {"Form1.Econf", "Edit Configurazione Fuori linea", "Edit Configuration Offline"},
    {"Form1.Nota", "Note per Report", "Report Notes"},
    {"Form1.SConf", "Stampa Configurazione", "Print Configuration"},

    // Setup window: status area
    {"Form1.Label1", "Peso Lordo", "Gross Weight"},
    {"Form1.Label1.net", "  Peso Netto", "  Net weight"},
    {"Form1.Label1.gross", "  Peso Lordo", "  Gross weight"},
    {"Form1.Label1.peak", "Picco", "Peak Hold"},
    {"Form1.Frame2", "Visualizzazione", "Display"},
    {"Form1.Option1", "Peso Netto", "Net Weight"},
    {"Form1.Option2", "Peso Lordo", "Gross Weight"},
    {"Form1.Option4", "Picco", "Peak Hold"},
    {"Form1.Frame1", "Stato Strumento", "Status Instrument"},
    {"Form1.Label2", "Uscita1", "Output1"},
    {"Form1.Label7", "Uscita2", "Output2"},
    {"Form1.Label8", "Netto", "Net"},
    {"Form1.Label10", "Stabile", "Stable"},
    {"Form1.Label4", "Indirizzo Macchina", "Device address"},
    {"Form1.Label5", "Valore Setpoint 1", "Setpoint 1 value "},
    {"Form1.Label6", "Valore Setpoint 2", "Setpoint 2 value "},
    {"Form1.Command17", "Invia", "Send"},
    {"Form1.Label24", "Stato Ingresso 1", "Input 1 status"},
    {"Form1.Label54", "Stato Ingresso 2", "Input 2 status"},
    {"Form1.Label55", "Vers. Software Strumento", "Instrument Software Ver."},
    {"Form1.Command1", "Setup Strumento", "Setup"},
    {"Form1.Command1.setup", "Esci dal Setup", "Exit Setup"},

    // Setup window: tabs
    {"Form1.SSTab1.0", "Costanti Peso", "Configuration"},
    {"Form1.SSTab1.1", "Taratura", "Calibration"},
    {"Form1.SSTab1.2", "Param. Peso", "Parameters"},
    {"Form1.SSTab1.3", "Config. Uscite", "Relay Outputs"},
    {"Form1.SSTab1.4", "Seriale", "Serial"},
    {"Form1.SSTab1.5", "Analogica", "Analog"},
    {"Form1.SSTab1.6", "Test", "Test"},

    // Setup window: "Configuration"
    {"Form1.Label3", "Portata Totale Nominale delle celle", "Total capacity of transducers"},
    {"Form1.Label11", "Sensibilità media dei trasduttori in mV/V",
     "Full scale output value (mV/V)"},
    {"Form1.Label12", "Portata Utile (Netto)", "Net weight (value)"},
    {"Form1.Label13", "Valore di Tara fissa", "Dead load (value)"},
    {"Form1.Label14", "Valore Divisione del peso", "Display resolution"},
    {"Form1.Label15", "Segnale d'ingresso in mV/V", "Input signal (mV/V) (Reference only)"},
    {"Form1.Label44", "Punti interni dello strumento", "Internal counts (Reference only)"},
    {"Form1.Label56", "Modo di funzionamento", "Operating mode"},
    {"Form1.Command12", "Invia", "Send"},
    {"Form1.Command26", "Invia", "Send"},
    {"Form1.Command27", "Invia", "Send"},
    {"Form1.Command28", "Nuova Configurazione", "New Configuration"},
    {"Form1.Label9", "Errore nell'impostazione dei dati !", "ATTENTION !!!     Illegal data value"},

    // Setup window: "Calibration"
    {"Form1.Frame3", "Taratura di Zero", "Zero setting"},
    {"Form1.Label16", "A bilancia scarica e peso stabile premere",
     "With the system unloaded press"},
    {"Form1.Command2", "->0<-", "->0<-"},
    {"Form1.Label17", "per eseguire la Taratura di Zero", "to set Zero"},
    {"Form1.Frame4", "Taratura di Fondoscala", "Full scale setting"},
    {"Form1.Label18", "Caricare il peso Campione, digitare il valore",
     "Load a sample weight, enter the actual value"},
    {"Form1.Label19", "e premere", "and press"},
    {"Form1.Command3", "Memorizza Taratura", "Save Calibration"},

    // Setup window: "Parameters"
    {"Form1.Label20",
     "Parametro di filtro peso (0 = risposta rapida  9 = filtro massimo  standard 5)",
     "Digital filter value (0 to 9 : 0 = no filter  9 = max filter  default 5)"},
    {"Form1.Label21",
     "Stabilizzazione del peso (0 = stabilità rapida  4 = stabilità accurata  standard 2)",
     "Motion band value (0 to 4: 0 = minimum  4 = maximum  default 2)"},
    {"Form1.Label22",
     "Autozero all'accensione espr. in % rispetto alla portata utile  (0=disab.  max: 10.0%)",
     "Auto zero range setting at power up (0 to 10.0% of net weight: 0 = disable)"},
    {"Form1.Label23", "Fattore di inseguimento automatico di zero (da 0 a 4  standard 2)",
     "Zero tracking (0 to 4  default 2)"},
    {"Form1.Label66", "Divisioni azzerabili (0 a 200 default 100)",
     "Zero Band (From 0 to 200 default 100)"},
    {"Form1.Command13", "Invia", "Send"},
    {"Form1.Label60", "Errore nell'impostazione dei dati !",
     "ATTENTION !!!     Illegal data value"},

    // Setup window: "Relay Outputs"
    {"Form1.Label29", "Uscita 1", "Output 1 "},
    {"Form1.Label30", "Uscita 2", "Output 2 "},
    {"Form1.Label25", "Valore con cui viene confrontata la soglia", "Operating mode"},
    {"Form1.Label31", "Stato dell'uscita sotto il valore del Setpoint",
     "Contact status below setpoint value"},
    {"Form1.Label43", "Confronto rispetto a peso positivo o negativo",
     "Positive / Negative weight comparison"},
    {"Form1.Label32", "Confronto rispetto a peso stabile o in movimento",
     "Immediate activation / Activation after stabilization"},
    {"Form1.Label26", "Isteresi rispetto al Setpoint impostato (standard 2)",
     "Hysteresis (default 2)"},
    {"Form1.Label27", "Durata abilitazione (in 1/10 sec.) (0 = disattivata)",
     "Setpoint activation time length (in 1/10 sec.) (0 = disable)"},
    {"Form1.Label28", "Ritardo abilitazione (in 1/10 sec.) (0 = disattivata)",
     "Time delay for activating setpoint (in 1/10 sec.) (0 = disable)"},
    {"Form1.Command14", "Invia", "Send"},
    {"Form1.Label58", "Errore nell'impostazione dei dati !",
     "ATTENTION !!!     Illegal data value"},

    // Setup window: "Serial"
    {"Form1.Label33", "Baud Rate (standard 9600)", "Baud Rate (default 9600)"},
    {"Form1.Label34", "Selezione funzionamento seriale (standard Trasmissione Continua)",
     "Serial port mode (default Continuous transmission)"},
    {"Form1.Label35", "Indirizzo seriale o identificativo macchina (da 1 a 32)",
     "Serial address (ID Code) (From 1 to 32)"},
    {"Form1.Label36", "Ritardo risposta in modalità Slave ( in 1/100 sec  max 1 sec)",
     "Response delay (SLAVE or MODBUS mode only ) ( in 1/100 sec  max 1 sec)"},
    {"Form1.Label62", "Formato Dati (N-8-2/E-8-1/O-8-1 per MODBUS)",
     "Data Format (N-8-2/E-8-1/O-8-1 for MODBUS mode)"},
    {"Form1.Label63", "Protocollo Com2 (Nessuno per MODBUS)",
     "Com2 Protocol (None for MODBUS mode)"},
    {"Form1.Label64", "Indirizzo Com2 (Indirizzo Profibus/DeviceNet) (da 1 a 126)",
     "Com2 Address (Profibus/DeviceNet Address) (From 1 to 126)"},
    {"Form1.Label65", "Baud Rate Com2 (Solo per DeviceNet)",
     "Com2 Baud Rate (DeviceNet mode only)"},
    {"Form1.Command15", "Invia", "Send"},
    {"Form1.Label53", "Errore nell'impostazione dei dati !",
     "ATTENTION !!!     Illegal data value"},

    // Setup window: "Analog"
    {"Form1.Label37",
     "Peso corrispondente al fondo scala dell'analogica (Default portata della bilancia)",
     "Full scale value (Default = Net weight value)"},
    {"Form1.Label38", "Selezione del valore trasmesso con l'uscita analogica",
     "Analog output source: (Net Gross Peak H)"},
    {"Form1.Label39", "Selezione del campo di uscita analogica", "Analog output selection"},
    {"Form1.Label40", "Regolazione offset di zero", "Zero adjustment"},
    {"Form1.Label41", "Regolazione offset di fondoscala", "Full scale adjustment"},
    {"Form1.Label59", "Peso di riferimento offset di zero", "No load zero input value"},
    {"Form1.Label46", "-", "-"},
    {"Form1.Label47", "-", "-"},
    {"Form1.Label48", "+", "+"},
    {"Form1.Label49", "+", "+"},
    {"Form1.Command18", "<<", "<<"},
    {"Form1.Command4", "<", "<"},
    {"Form1.Command5", ">", ">"},
    {"Form1.Command19", ">>", ">>"},
    {"Form1.Command20", "<<", "<<"},
    {"Form1.Command6", "<", "<"},
    {"Form1.Command7", ">", ">"},
    {"Form1.Command21", ">>", ">>"},
    {"Form1.Command16", "Invia", "Send"},
    {"Form1.Label61", "Errore nell'impostazione dei dati !",
     "ATTENTION !!!     Illegal data value"},

    // Setup window: "Test"
    {"Form1.Frame6", "Uscite", "Outputs"},
    {"Form1.Label45", "Selezionare la configurazione", "To select  the configuration"},
    {"Form1.Frame7", "Uscita 1", "Output 1"},
    {"Form1.Frame8", "Uscita 2", "Output 2"},
    {"Form1.U1on", "ON", "ON"},
    {"Form1.U1off", "OFF", "OFF"},
    {"Form1.U2on", "ON", "ON"},
    {"Form1.U2off", "OFF", "OFF"},
    {"Form1.Command22", "Inizio Test", "Start Test"},
    {"Form1.Command23", "Fine Test", "End Test"},
    {"Form1.Frame5", "Analogica", "Analog output"},
    {"Form1.Label42", "Variazione dell'uscita in percentuale rispetto al Fondoscala",
     "Change output per cent in comparison with Full scale"},
    {"Form1.Label50", "+", "+"},
    {"Form1.Label51", "-", "-"},
    {"Form1.Label52", " %", " %"},
    {"Form1.Command10", "<", "<"},
    {"Form1.Command9", ">", ">"},
    {"Form1.Command24", "<<", "<<"},
    {"Form1.Command25", ">>", ">>"},
    {"Form1.Command8", "Inizio Test", "Start Test"},
    {"Form1.Command11", "Fine Test", "End Test"},

    // The printed configuration report: the title's words (the report places them) and the
    // word before the date
    {"Report.title", "STAMPA CONFIGURAZIONE", "PRINT CONFIGURATION"},
    {"Report.date", "Data ", "Date "},
    // The report when it cannot be printed: offered as a PDF file instead. %1 is the printer.
    {"Msg.no_printer.title", "Attenzione !!", "Attention !!"},
    {"Msg.no_printer.text",
     "Nessuna stampante predefinita. Salvare la configurazione in un file PDF?",
     "There is no default printer. Save the configuration as a PDF file?"},
    {"Msg.print_failed.text",
     "Stampa non riuscita su %1. Salvare la configurazione in un file PDF?",
     "Printing to %1 failed. Save the configuration as a PDF file?"},
    {"Msg.no_printer.save", "Salva PDF", "Save PDF"},
    {"Msg.no_printer.cancel", "Annulla", "Cancel"},
    {"Report.save_title", "Salva Configurazione in PDF", "Save Configuration as PDF"},
    {"Report.file_name", "Configurazione.pdf", "Configuration.pdf"},

    // The report notes dialog
    {"Note.title", "Note Report", "Report Notes"},
    {"Note.OKButton", "OK", "OK"},

    // The line traffic window. "&" marks a caption's mnemonic.
    {"Traffic.title", "Traffico di linea", "Line traffic"},
    {"Traffic.Pause", "&Pausa", "&Pause"},
    // The same button while the view is paused
    {"Traffic.Resume", "&Riprendi", "&Resume"},
    {"Traffic.Close", "&Chiudi", "&Close"},
    // After a save: %1 the frames written, %2 the file
    {"Traffic.saved", "%1 trame salvate in %2", "%1 frames saved to %2"},
    {"Traffic.Address", "&Indirizzo:", "&Address:"},
    {"Traffic.all_addresses", "Tutti gli indirizzi", "All addresses"},
    {"Traffic.Save", "&Salva...", "&Save..."},
    {"Traffic.save_title", "Salva traffico di linea", "Save line traffic"},
    {"Traffic.file_name", "traffico.txt", "traffic.txt"},
    {"Traffic.file_filter", "Testo (*.txt)", "Text (*.txt)"},
    {"Traffic.col.time", "Tempo (ms)", "Time (ms)"},
    // Only in the saved file, after the time
    {"Traffic.col.clock", "Ora", "Clock"},
    {"Traffic.col.direction", "Verso", "Dir."},
    {"Traffic.col.address", "Indirizzo", "Address"},
    {"Traffic.col.function", "Funzione", "Function"},
    {"Traffic.col.frame", "Trama", "Frame"},
    {"Traffic.col.mark", "Esito", "Outcome"},
    {"Traffic.tx", "TX", "TX"},
    {"Traffic.rx", "RX", "RX"},
    // What became of a frame; a refused or passed-over reply is followed by the reason
    {"Traffic.mark.timeout", "nessuna risposta (time-out)", "no reply (time-out)"},
    {"Traffic.mark.refused", "rifiutata", "refused"},
    {"Traffic.mark.passed_over", "ignorata", "passed over"},
    {"Traffic.mark.not_sent", "non inviata (porta assente)", "not sent (port gone)"},

    // What the setup window tells the user it did, and the questions that guard a calibration
    // and the leave. The status line's group words: "Status.written.<group>" is the whole
    // sentence, "Status.group.<group>" the group as a noun inside another one.
    // Until the window has done anything
    {"Status.ready", "Pronto", "Ready"},
    {"Status.written.Configuration", "Costanti peso scritte", "Configuration written"},
    {"Status.written.Division", "Divisione scritta", "Division written"},
    {"Status.written.OpMode", "Modo di funzionamento scritto", "Operating mode written"},
    {"Status.written.Parameters", "Parametri scritti", "Parameters written"},
    {"Status.written.Outputs", "Configurazione uscite scritta", "Relay outputs written"},
    {"Status.written.Serial", "Parametri seriale scritti", "Serial settings written"},
    {"Status.written.Analog", "Uscita analogica scritta", "Analog output written"},
    {"Status.written.Setpoints", "Set-point scritti", "Set-points written"},
    {"Status.group.Configuration", "costanti peso", "configuration"},
    {"Status.group.Division", "divisione", "division"},
    {"Status.group.OpMode", "modo di funzionamento", "operating mode"},
    {"Status.group.Parameters", "parametri", "parameters"},
    {"Status.group.Outputs", "configurazione uscite", "relay outputs"},
    {"Status.group.Serial", "parametri seriale", "serial settings"},
    {"Status.group.Analog", "uscita analogica", "analog output"},
    {"Status.group.Setpoints", "set-point", "set-points"},
    // %1 the group as a noun, %2 why
    {"Status.given_up", "Scrittura non riuscita (%1) dopo 6 tentativi: %2",
     "Writing the %1 failed after 6 tries: %2"},
    {"Status.not_acknowledged", "nessuna conferma dallo strumento", "not acknowledged"},
    {"Status.exception.1", "funzione non ammessa", "illegal function"},
    {"Status.exception.2", "indirizzo non ammesso", "illegal data address"},
    {"Status.exception.3", "valore non ammesso", "illegal data value"},
    {"Status.exception.4", "guasto dello strumento", "device failure"},
    {"Status.exception.other", "eccezione %1 dello strumento", "instrument exception %1"},
    // How a command or a sequence ended: "Status.command.<outcome>"; %1 why it was given up
    {"Status.command.zero_done", "Taratura di zero eseguita", "Zero calibration done"},
    {"Status.command.span_done", "Taratura del fondo scala eseguita", "Span calibration done"},
    {"Status.command.reset_done", "Reset della memoria eseguito: lo strumento riparte",
     "Memory reset done: the instrument restarts"},
    {"Status.command.trim_written", "Regolazione dell'uscita analogica scritta",
     "Analog output trim written"},
    {"Status.command.span_refused",
     "Taratura del fondo scala rifiutata: divisione non ancora letta, o peso campione non "
     "multiplo della divisione",
     "Span calibration refused: the division is not read yet, or the sample weight is not a "
     "whole number of divisions"},
    {"Status.command.zero_given_up", "Taratura di zero non riuscita dopo 6 tentativi: %1",
     "Zero calibration failed after 6 tries: %1"},
    {"Status.command.span_given_up", "Taratura del fondo scala non riuscita dopo 6 tentativi: %1",
     "Span calibration failed after 6 tries: %1"},
    {"Status.command.sample_given_up",
     "Peso campione non accettato dopo 6 tentativi (%1): taratura del fondo scala non inviata",
     "Sample weight not accepted after 6 tries (%1): span calibration not sent"},
    {"Status.command.reset_given_up", "Reset della memoria non riuscito dopo 6 tentativi: %1",
     "Memory reset failed after 6 tries: %1"},
    {"Status.command.adjust_mode_given_up",
     "Modo di regolazione non accettato dopo 6 tentativi (%1): regolazione non inviata",
     "Adjustment mode not accepted after 6 tries (%1): trim not sent"},
    {"Status.command.test_mode_given_up",
     "Modo di test non accettato dopo 6 tentativi (%1): uscite non comandate",
     "Test mode not accepted after 6 tries (%1): outputs not driven"},
    {"Status.command.end_given_up", "Fine del test non confermata dopo 6 tentativi: %1",
     "End of test not acknowledged after 6 tries: %1"},
    {"Status.command.trim_given_up",
     "Regolazione dell'uscita analogica non riuscita dopo 6 tentativi: %1",
     "Analog output trim failed after 6 tries: %1"},
    {"Status.command.output_given_up", "Comando delle uscite non riuscito dopo 6 tentativi: %1",
     "Driving the outputs failed after 6 tries: %1"},
    {"Status.command.mode_not_in_force",
     "Non inviato: lo strumento non è nel modo di test o di regolazione",
     "Not sent: the instrument is not in its test or adjustment mode"},
    // A Send the window or the loop would not put on the line: %1 the group as a noun, %2 why
    {"Status.refused", "Non inviato (%1): %2", "Not sent (%1): %2"},
    {"Status.fault.values", "dati non validi", "a value is not valid"},
    // The rule of a group's check that failed, naming its field and range
    {"Status.fault.capac_below_load", "portata totale sotto netto più tara",
     "total capacity below net weight plus dead load"},
    {"Status.fault.capac_above_limit", "portata totale oltre 500000",
     "total capacity above 500000"},
    {"Status.fault.capac_above_ten_net", "portata totale oltre 10 volte la portata utile",
     "total capacity above 10 times the net weight"},
    {"Status.fault.sensib", "sensibilità mV/V: 0 oppure da 1.0000 a 4.0000",
     "full scale output mV/V: 0 or from 1.0000 to 4.0000"},
    {"Status.fault.filtro", "filtro peso: da 0 a 9", "digital filter: from 0 to 9"},
    {"Status.fault.stabilita", "stabilizzazione: da 0 a 4", "motion band: from 0 to 4"},
    {"Status.fault.autozero", "autozero: da 0 a 10.0", "auto zero: from 0 to 10.0"},
    {"Status.fault.inseguimento", "inseguimento di zero: da 0 a 4", "zero tracking: from 0 to 4"},
    {"Status.fault.zeroband", "divisioni azzerabili: da 0 a 200", "zero band: from 0 to 200"},
    {"Status.fault.iste1", "isteresi uscita 1 oltre la portata utile (65535 senza)",
     "output 1 hysteresis above the net weight (65535 without one)"},
    {"Status.fault.iste2", "isteresi uscita 2 oltre la portata utile (65535 senza)",
     "output 2 hysteresis above the net weight (65535 without one)"},
    {"Status.fault.indir", "indirizzo seriale: da 1 a 32", "serial address: from 1 to 32"},
    {"Status.fault.modbus_data", "MODBUS richiede il formato dati N-8-2, E-8-1 o O-8-1",
     "MODBUS needs the data format N-8-2, E-8-1 or O-8-1"},
    {"Status.fault.modbus_com2", "MODBUS richiede il protocollo Com2 Nessuno",
     "MODBUS needs the Com2 protocol None"},
    {"Status.fault.rifzero", "riferimento di zero oltre il fondo scala analogica",
     "zero reference above the analog full scale"},
    {"Status.fault.division_unread", "divisione non ancora letta", "division not read yet"},
    {"Status.fault.trims_unread", "regolazioni analogiche non lette", "analog trims not read"},
    {"Status.fault.fraction", "un peso ha decimali che lo strumento non ha",
     "a weight has decimals the instrument lacks"},
    {"Status.fault.register", "un peso oltre 65535 divisioni", "a weight over 65535 divisions"},
    {"Status.fault.sample_missing", "peso campione sotto una divisione",
     "sample weight under one division"},
    // The span command with its sample weight; %1 why
    {"Status.span_refused", "Taratura non inviata: %1", "Calibration not sent: %1"},
    {"Status.trim_unread", "Regolazione non inviata: uscita analogica non ancora letta",
     "Trim not sent: analog output not read yet"},
    // A field that keeps the focus: %1 the field, %2 why; in the reasons, %1 is the text typed
    {"Status.entry_refused", "Non accettato (%1): %2", "Not taken (%1): %2"},
    {"Entry.not_a_number", "serve un numero", "a number is needed"},
    // %1 the field's range, as Entry.range or Entry.up_to say it
    {"Entry.number_within", "serve un numero %1", "a number %1 is needed"},
    {"Entry.out_of_range", "%1 fuori dai limiti (%2)", "%1 is out of range (%2)"},
    {"Entry.range", "da %1 a %2", "from %1 to %2"},
    {"Entry.up_to", "fino a %1", "up to %1"},
    {"Entry.above_capacity", "%1 supera la portata", "%1 is above the capacity"},
    {"Entry.load_above_capacity", "netto più tara oltre la portata",
     "net plus dead load above capacity"},
    {"Entry.fraction", "%1 ha decimali che lo strumento non ha",
     "%1 has decimals the instrument lacks"},
    {"Entry.register", "%1 oltre 65535 divisioni", "%1 is over 65535 divisions"},
    {"Entry.whole_numbers", "solo numeri interi", "whole numbers only"},
    // %2 how many figures after the point the field has
    {"Entry.decimals", "%1 ha più di %2 decimali", "%1 has more than %2 decimals"},
    // The fields as a refusal names them
    {"Field.Capac", "portata totale", "total capacity"},
    {"Field.Sensib", "sensibilità mV/V", "full scale output mV/V"},
    {"Field.Teonet", "portata utile", "net weight"},
    {"Field.Teotara", "tara fissa", "dead load"},
    {"Field.Campione", "peso campione", "sample weight"},
    {"Field.Filtro", "filtro peso", "digital filter"},
    {"Field.Stabilità", "stabilizzazione", "motion band"},
    {"Field.Autozero", "autozero", "auto zero"},
    {"Field.Inseguimento", "inseguimento di zero", "zero tracking"},
    {"Field.ZeroBand", "divisioni azzerabili", "zero band"},
    {"Field.Iste1", "isteresi uscita 1", "output 1 hysteresis"},
    {"Field.Iste2", "isteresi uscita 2", "output 2 hysteresis"},
    {"Field.Disab1", "durata abilitazione uscita 1", "output 1 activation time"},
    {"Field.Disab2", "durata abilitazione uscita 2", "output 2 activation time"},
    {"Field.RiEcc1", "ritardo abilitazione uscita 1", "output 1 time delay"},
    {"Field.RiEcc2", "ritardo abilitazione uscita 2", "output 2 time delay"},
    {"Field.Indir", "indirizzo seriale", "serial address"},
    {"Field.RiRis", "ritardo risposta", "response delay"},
    {"Field.AddrCom2", "indirizzo Com2", "Com2 address"},
    {"Field.FsAna", "fondo scala analogica", "analog full scale"},
    {"Field.RifZero", "riferimento di zero", "zero reference"},
    {"Field.Set1", "setpoint 1", "setpoint 1"},
    {"Field.Set2", "setpoint 2", "setpoint 2"},
    {"Field.PercAna", "variazione uscita", "output change"},
    {"Status.file_saved", "File di setup salvato: %1", "Setup file saved: %1"},
    // %1 how many groups were written; %2 the groups that were not
    {"Status.load_done", "Caricamento terminato: %1 gruppi scritti",
     "Load finished: %1 groups written"},
    {"Status.load_failed", "Caricamento terminato: %1 gruppi scritti, non scritti: %2",
     "Load finished: %1 groups written, not written: %2"},
    {"Status.report_printed", "Configurazione inviata alla stampante %1",
     "Configuration sent to the printer %1"},
    {"Status.report_pdf", "Configurazione salvata in %1", "Configuration saved as %1"},
    {"Form1.SampleError", "Inserire il peso campione: deve essere maggiore di 0",
     "Enter the sample weight: it must be above 0"},
    {"Unstable.title", "Attenzione !!", "Attention !!"},
    {"Unstable.Label1", "Il peso non è stabile: tarare comunque?",
     "The weight is not stable: calibrate anyway?"},
    {"Unstable.OKButton", "Sì", "Yes"},
    {"Unstable.CancelButton", "No", "No"},
    // Asked when the window is closed during the datasheet countdown of a zero calibration
    {"Calibrating.title", "Attenzione !!", "Attention !!"},
    {"Calibrating.Label1",
     "Una taratura è in corso. Attendi: la finestra si chiude quando è terminata. Abbandona: "
     "lo strumento riparte dalle impostazioni memorizzate, e le modifiche non memorizzate "
     "vanno perse.",
     "A calibration is under way. Wait: the window closes once it is done. Abandon: the "
     "instrument restarts from its stored settings, and the changes not stored are lost."},
    {"Calibrating.OKButton", "Attendi", "Wait"},
    {"Calibrating.CancelButton", "Abbandona", "Abandon"},
    {"DialogA.AbortButton", "Annulla", "Cancel"},
    // Exit Setup with groups changed but not written; the groups go under it as DialogA's do
    {"Unsent.title", "Attenzione !!", "Attention !!"},
    {"Unsent.Label1", "Uscire dal Setup?", "Leave setup mode?"},
    {"Unsent.OKButton", "Invia ora", "Send now"},
    {"Unsent.CancelButton", "Scarta", "Discard"},
    {"Unsent.AbortButton", "Annulla", "Cancel"},
    // Under the leave question: %1 the groups whose markers are lit
    {"DialogA.unwritten", "Modificati e non scritti sullo strumento: %1",
     "Changed but not written to the instrument: %1"},
    // Access keys: "<key>.access" is the caption of <key> with the letter of its Alt key
    // marked by "&", the words as they are. The caption itself stays unmarked on screen.
    {"Form2.opz.access", "&Opzioni", "&Option"},
    {"Form2.Command1.access", "&Esci dall'Applicazione", "&Quit"},
    {"Form1.opz.access", "&Opzioni", "&Option"},
    {"Form1.Edit.access", "&Edit", "&Edit"},
    {"Form1.Command1.access", "&Setup Strumento", "&Setup"},
    {"Form1.Command1.setup.access", "Esci dal Se&tup", "Exit Se&tup"},
    {"Form1.Command28.access", "&Nuova Configurazione", "&New Configuration"},
    {"Form1.Command2.access", "->&0<-", "->&0<-"},
    {"Form1.Command3.access", "&Memorizza Taratura", "Save &Calibration"},
    // Beside each port of the Comm dialog: %1 the device it maps to
    {"Comm.present", "%1 (presente)", "%1 (present)"},
    {"Comm.absent", "%1 (assente)", "%1 (absent)"},
    // The machine's serial ports, for the chosen COM number
    {"Comm.machine", "Porta della macchina per la COM scelta:", "Machine port for the chosen COM:"},
    {"Comm.keep", "(come ora)", "(as it is)"},
    // prog.ini's first three values, in the same dialog
    {"Comm.monitor_timeout", "Attesa risposta, monitor:", "Reply time-out, monitor:"},
    {"Comm.setup_timeout", "Attesa risposta, setup:", "Reply time-out, setup:"},
    {"Comm.bus_delay", "Pausa tra gli strumenti:", "Pause between instruments:"},
    {"Comm.no_ports", "(nessuna porta seriale sulla macchina)", "(no serial port on this machine)"},
    // A serial device server on the network, in the same dialog: its address, a button that
    // connects to it, and what the connection found (%1) or why it failed (%1)
    {"Comm.server", "Server seriale in rete (tcp://HOST:PORTA o rfc2217://HOST:PORTA):",
     "Serial device server (tcp://HOST:PORT or rfc2217://HOST:PORT):"},
    {"Comm.test", "&Prova", "&Test"},
    {"Comm.network", "%1 (in rete)", "%1 (network)"},
    {"Comm.found", "Connesso: %1", "Connected: %1"},
    {"Comm.not_found", "Nessuna connessione: %1", "No connection: %1"},
    // Why a device server cannot be used, before the system's own words
    {"Msg.port.bad_address", "indirizzo non valido", "not a valid address"},
    {"Msg.port.unknown_host", "host sconosciuto", "unknown host"},
    {"Msg.port.refused", "il server rifiuta la connessione", "the server refuses the connection"},
    {"Msg.port.no_answer", "il server non risponde", "the server does not answer"},
    {"Msg.port.settings_refused", "il server non accetta le impostazioni della linea",
     "the server does not take the line's settings"},
    // The monitor's picture of an instrument, as a screen reader names it: %1 the address
    {"Form2.picture", "Strumento %1: Invio apre il setup", "Instrument %1: Enter opens its setup"},
    {"Dialog_passw.erases",
     "Il reset cancella la memoria dello strumento: taratura, parametri, uscite e set-point "
     "tornano ai valori di fabbrica.",
     "A reset clears the instrument's memory: calibration, parameters, outputs and set-points "
     "go back to their factory values."},
};

} // namespace

std::span<const Text_row> Text_rows() {
    return Rows;
}

std::string Text(std::string_view key, Language language) {
    const auto row = std::find_if(std::begin(Rows), std::end(Rows),
                                  [&](const Text_row& r) { return r.key == key; });
    if (row == std::end(Rows)) return std::string(key);
    return std::string(language == Language::English ? row->english : row->italian);
}

} // namespace rz

#pragma once
// The setup window of one instrument: the status area, always shown, and the seven tabs of
// the configuration, shown in setup mode, with the file and edit menus. It only shows what
// it is given and reports what the user did; the setup loop and the application controller
// do the talking to the instrument and decide what follows.

#include <QMainWindow>
#include <optional>
#include <vector>

#include "core/language.h"
#include "core/param_set.h"
#include "setup/setup_board.h"

class QAction;
class QLabel;
class QCloseEvent;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace rz {

class Access_keys;
class Send_buttons;
class Test_panels;

class Change_marks;
class Status_area;
class Test_tab;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // The window as it opens for the instrument at current_addr: captions and lists in the
    // language, the fields at their initial values, gross weight shown, lamps off, markers
    // hidden and Send buttons disabled, both tests idle, setup mode off.
    void load(Language language, int current_addr);
    Language language() const { return language_; }

    // What the setup loop changed in one pass. Selecting a tab here does not report
    // tab_changed: the loop selected it itself. Groups shown from the instrument never
    // light their markers, groups the loop is writing light them until acknowledged; the
    // batch's read marks count for the edits that follow. The file menu comes back only
    // for the setup mode the batch was made in.
    void apply(const Setup_batch& batch);

    // Setup mode on: the tabs shown from the first one (reported as a change of tab, as a
    // click would be), the file and offline-edit menus off, printing on. Off: the tabs
    // hidden, offline editing on again, both tests back to idle; while editing offline the
    // file menu comes back at once, otherwise the loop gives it back (apply) and printing
    // goes off.
    void show_setup_mode(bool on, bool offline);
    // Counts the switches of setup mode; the loop's batches carry the one they were made in.
    int mode_generation() const { return mode_generation_; }
    // A setup-file flow runs on the loop: offline editing cannot be switched meanwhile, since
    // the flow decided at its start whether it talks to the instrument.
    void set_file_flow_running(bool running);
    // The instrument's division, once it has been read: weights are held to it.
    std::optional<Scaling> weight_scaling() const;
    // Both tests back to idle, as when the "Test" tab is left. Reports no end: the loop
    // ends the mode itself when the tab is left. The test buttons then see both tests idle,
    // since they read it from the controls reset here.
    void reset_test_panels(bool offline);

    // Every member of the parameter set as the fields and lists hold it now.
    Param_set field_values() const;

    // Offline editing on: the check mark on `Econf`, printing available, " Edit " in the
    // weight box, and nothing that acts on the instrument itself (calibration, analog trims,
    // test starts) can be used. Off: all of it back, the weight box blank until the next
    // weight. Edits never mark their groups while it is on.
    void show_offline_edit(bool on);
    bool offline_edit() const { return offline_; }
    // The group's Send checks without the Send: its values when they pass, otherwise none
    // with the group's error label shown.
    std::optional<Param_set> check_group(Group group);

    // The status line: what the window just did, in its language, until the next outcome.
    void show_outcome(const QString& text);
    QString outcome() const;
    // Groups whose markers are lit: changed and not written.
    std::vector<Group> unwritten_groups() const;
    // Presses the groups' Send buttons, as the user would; false when the checks of one
    // refused it (the status line says why).
    bool send_groups(const std::vector<Group>& groups);

    // A control by the name of the captions tables ("Capac", "Shape8", "Command12").
    template <class W = QWidget> W* control(const char* name) const {
        return findChild<W*>(QString::fromUtf8(name));
    }
    QLineEdit* Peso() const;
    QLineEdit* Versione() const;
    QPushButton* Command1() const;
    QTabWidget* SSTab1() const { return SSTab1_; }
    QMenu* opz() const { return opz_; }
    QMenu* Edit() const { return Edit_; }
    // "SJour" ticked: the printed report ends with the session's write journal.
    bool journal_in_report() const;

signals:
    void setup_button_clicked();
    // Only for the user's changes of tab.
    void tab_changed(int left, int shown);
    // 1 net, 2 gross, 3 peak hold.
    void weight_mode_chosen(int mode);
    // The menu "Esci" / "Exit" or the window's close button.
    void exit_chosen();
    // "Ap", "Sal", "Reset", "Econf", "Nota", "SConf" or "SJour".
    void menu_chosen(const QString& item);
    // A Send button pressed and the group's checks passed: the values to write.
    void send_requested(rz::Group group, const rz::Param_set& values);

    // The relay output test: its start, each choice of the user while it runs (the states
    // of both outputs), its end. The choices the end itself makes (both off) are not
    // reported: ending sends the outputs off.
    void relay_test_started(bool output1_on, bool output2_on);
    void relays_changed(bool output1_on, bool output2_on);
    void relay_test_ended();
    // The analog output test: its start (at 0 per cent), each level button, its end.
    void analog_test_started();
    void analog_level_changed(int percent);
    void analog_test_ended();
    // An analog trim button: row 1 the zero trim (OffZero), row 2 the full-scale trim
    // (OffFS), with the count the field now holds.
    void analog_adjusted(int row, int count);

protected:
    // Leaving needs the instrument's last exchanges first: the controller decides.
    void closeEvent(QCloseEvent* event) override;

private:
    void build_menus();
    QAction* add_item(QMenu* menu, const char* name);
    void build_tabs();
    void build_status_line();
    void add_access_keys();
    void apply_language();
    void show_initial_state(int current_addr);
    void choose_weight(int mode);
    void select_tab_quietly(int tab);
    void update_offline_item();
    void on_tab_shown(int shown);
    void set_file_menu_enabled(bool enabled);

    Status_area* status_ = nullptr;
    Change_marks* change_marks_ = nullptr;
    int address_ = 0; // the instrument the window was opened for
    QTabWidget* SSTab1_ = nullptr;
    Test_tab* test_tab_ = nullptr;
    QMenu* opz_ = nullptr;
    QMenu* Edit_ = nullptr;
    Language language_ = Language::Italian;
    bool offline_ = false;
    int shown_tab_ = 0;
    bool selecting_tab_ = false;
    int mode_generation_ = 0;
    bool file_flow_running_ = false;
    Send_buttons* send_buttons_ = nullptr;
    QLabel* outcome_ = nullptr;
    Access_keys* access_keys_ = nullptr;
    Test_panels* test_panels_ = nullptr;
};

} // namespace rz

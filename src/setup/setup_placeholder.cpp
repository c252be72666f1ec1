#include "setup_placeholder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>

#include "link/codec.h"
#include "link/exchange_thread.h"
#include "link/port_names.h"

namespace rz {

// Asks the instrument's status byte until it answers, then has nothing more to do.
class Status_probe : public Line_loop {
public:
    Status_probe(Link& link, int address, int timeout_ms, std::function<void(int)> answered)
        : link_(link), address_(address), timeout_ms_(timeout_ms), answered_(std::move(answered)) {}

    void start() override {}
    void line_opened() override {}
    // One request per pass. The exchange count is 1 whenever any reply came, even one that fails
    // Reply_ok. The outcome never reports finished, so the thread runs until the dialog destroys
    // it.
    Pass_outcome run_pass() override {
        const auto reply = Exchange(link_, Build_request(address_, "07", ""), timeout_ms_);
        if (reply && Reply_ok(*reply, "07")) {
            done_ = true;
            answered_(Reply_status_byte(*reply));
        }
        return {reply ? 1 : 0, false};
    }
    // After the first good answer the probe has no more work, so passes stop asking.
    bool has_work() const override { return !done_; }
    void request_stop() override {}

private:
    Link& link_;
    const int address_;
    const int timeout_ms_;
    std::function<void(int)> answered_;
    std::atomic<bool> done_ = false;
};

Setup_placeholder::Setup_placeholder(Shared_state& state, const QString& folder, QWidget* parent)
    : QDialog(parent), link_(std::make_unique<Serial_link>()) {
    const bool english = state.settings.english();
    setObjectName("Form1");
    setWindowTitle(english ? "Instrument setup" : "Setup Strumento");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QString(english ? "Instrument at address %1" : "Strumento all'indirizzo %1")
                       .arg(state.Current_addr)));
    const QString caption = english ? "Status byte: %1" : "Byte di stato: %1";
    status_ = new QLabel(caption.arg("-"));
    layout->addWidget(status_);
    auto* back = new QPushButton(english ? "Back" : "Indietro");
    back->setObjectName("Back");
    layout->addWidget(back);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    probe_ = std::make_unique<Status_probe>(
        *link_, state.Current_addr, state.settings.Setup_timeout, [this, caption](int status) {
            // answered_ runs on the exchange thread, so the label is set through a queued call on
            // the dialog's thread. The status shows as two zero-padded hex digits: 10 shows as
            // "0x0a".
            QMetaObject::invokeMethod(
                this,
                [this, caption, status] {
                    status_->setText(caption.arg(QString("0x%1").arg(status, 2, 16, QChar('0'))));
                },
                Qt::QueuedConnection);
        });
    thread_ = std::make_unique<Exchange_thread>(*link_, *probe_,
                                                Port_device(state.settings.Com_number, folder));
    thread_->start();
}

// The thread goes first: it closes the port before the monitor opens it again.
Setup_placeholder::~Setup_placeholder() {
    thread_.reset();
}

} // namespace rz

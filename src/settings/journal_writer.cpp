#include "settings/journal_writer.h"

#include <QDir>

namespace rz {

Journal_writer::Journal_writer(QString folder, Trouble trouble, std::size_t capacity)
    : folder_(std::move(folder)), trouble_(std::move(trouble)), capacity_(capacity),
      thread_([this] { run(); }) {}

Journal_writer::~Journal_writer() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Journal_writer::append(Journal_line line) {
    {
        const std::lock_guard lock(mutex_);
        if (queue_.size() >= capacity_) {
            ++lost_;
            if (!told_) {
                told_ = true;
                // Told from here, once: the writer is stuck on the disk.
                if (trouble_) trouble_(QStringLiteral("the disk does not keep up"));
            }
            return;
        }
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void Journal_writer::flush() {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

int Journal_writer::lost() const {
    const std::lock_guard lock(mutex_);
    return lost_;
}

void Journal_writer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !queue_.empty(); });
        if (queue_.empty()) break;
        const Journal_line line = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        write(line);
        lock.lock();
        writing_ = false;
        if (queue_.empty()) drained_.notify_all();
    }
}

// The month's file is kept open while its lines come; a new month opens the next one.
bool Journal_writer::open_month(const QDate& day) {
    const QDate month(day.year(), day.month(), 1);
    if (file_.isOpen() && month == month_) return true;
    file_.close();
    month_ = month;
    file_.setFileName(QDir(folder_).filePath(Journal_file_name(month)));
    // Unbuffered: what write() says it wrote is in the file, so a line cut short can be cut off.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) return false;
    if (file_.size() > 0) return true;
    const QByteArray header = QByteArray(Journal_header) + "\r\n";
    if (file_.write(header) == header.size()) return true;
    file_.resize(0);
    file_.close();
    return false;
}

// A line the disk took only in part is cut off again: the file holds whole lines only.
void Journal_writer::write(const Journal_line& line) {
    if (!open_month(line.time.date())) return fail(file_.errorString());
    const qint64 before = file_.size();
    const QByteArray bytes = Journal_csv_line(line);
    if (file_.write(bytes) == bytes.size()) return;
    const QString reason = file_.errorString();
    file_.resize(before);
    file_.close();
    fail(reason);
}

void Journal_writer::fail(const QString& reason) {
    bool tell = false;
    {
        const std::lock_guard lock(mutex_);
        ++lost_;
        tell = !told_;
        told_ = true;
    }
    if (tell && trouble_)
        trouble_(QDir(folder_).filePath(Journal_file_name(month_)) + QStringLiteral(": ") +
                 reason);
}

} // namespace rz

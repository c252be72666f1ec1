#pragma once
// The journal's writer: lines come from the exchange thread into a bounded queue and a thread
// of their own puts them into the month's file. The line never waits on the disk: a full
// queue drops the line, and a disk that refuses is told once (through `trouble`, on the
// writer's thread) while the work goes on; every line the file gets is whole.

#include <QFile>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "settings/journal_sink.h"

namespace rz {

class Journal_writer : public Journal_sink {
public:
    using Trouble = std::function<void(const QString& reason)>;

    // Far more lines than a bus's writes can queue while a healthy disk takes one.
    static constexpr std::size_t Default_capacity = 4096;

    Journal_writer(QString folder, Trouble trouble, std::size_t capacity = Default_capacity);
    // Writes what is queued, then ends its thread.
    ~Journal_writer() override;
    Journal_writer(const Journal_writer&) = delete;
    Journal_writer& operator=(const Journal_writer&) = delete;

    void append(Journal_line line) override;
    // Waits until every line queued so far is in its file or was refused.
    void flush();

    const QString& folder() const { return folder_; }
    // Lines that never reached the file: the queue was full or the disk refused them.
    int lost() const;

private:
    void run();
    void write(const Journal_line& line);
    bool open_month(const QDate& day);
    void fail(const QString& reason);

    const QString folder_;
    const Trouble trouble_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Journal_line> queue_;
    bool writing_ = false;
    bool ending_ = false;
    int lost_ = 0;
    bool told_ = false;
    // The writer thread's own.
    QFile file_;
    QDate month_;
    std::thread thread_;
};

} // namespace rz

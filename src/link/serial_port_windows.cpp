// The port on Windows, opened and driven through its handle with overlapped reads and writes,
// each waited on with its own event. A wait reads the characters the reply still needs, and
// the thread sleeps in WaitForSingleObject until the driver has them all or the deadline
// passes; then the read is cancelled, and what it had brought is kept for the next take.
// QSerialPort is not used for the line here: its reads wait on a completion port that an
// emulated WaitCommEvent (Wine's) never posts to, while event handles work everywhere.
#include "link/serial_port.h"

#include <algorithm>
#include <array>

#include <windows.h>

namespace rz {

namespace {

// A read of what waits in the driver comes back at once; this only bounds a driver that
// misbehaves. A write of a request line takes a few milliseconds at 19200 baud.
constexpr DWORD Read_of_waiting_ms = 1000;
constexpr DWORD Write_bound_ms = 1000;

QString System_words(DWORD code) {
    return qt_error_string(static_cast<int>(code));
}

// "COM10" and above open only by their device path; "COM1" opens either way.
std::wstring Device_path(const QString& device) {
    if (device.startsWith(QLatin1String("\\\\"))) return device.toStdWString();
    return L"\\\\.\\" + device.toStdWString();
}

Port_problem Problem_of(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return Port_problem::Not_found;
    // A serial port opens for one program at a time; another holding it is what denies it.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return Port_problem::In_use;
    default:
        return Port_problem::Other;
    }
}

// One direction's overlapped operation and the event it signals.
struct Operation {
    OVERLAPPED overlapped{};
    Operation() { overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~Operation() {
        if (overlapped.hEvent) CloseHandle(overlapped.hEvent);
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    OVERLAPPED* start() {
        const HANDLE event = overlapped.hEvent;
        overlapped = OVERLAPPED{};
        overlapped.hEvent = event;
        ResetEvent(event);
        return &overlapped;
    }
};

// 19200 baud, 8 data bits, no parity, 1 stop bit, no flow control. DTR and RTS are raised for
// adapters that power themselves from them; a device that refuses the modem lines still opens.
bool Set_line(HANDLE handle) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle, &dcb)) return false;
    dcb.BaudRate = CBR_19200;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    if (SetCommState(handle, &dcb)) return true;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    return SetCommState(handle, &dcb);
}

// No time-outs of the driver's own: a read ends when it has all it asked for, and the wait
// ends it at the deadline. A read of what ClearCommError counted has it all at once.
bool Set_no_timeouts(HANDLE handle) {
    COMMTIMEOUTS timeouts{};
    return SetCommTimeouts(handle, &timeouts);
}

} // namespace

struct Serial_port::Native {
    HANDLE handle = INVALID_HANDLE_VALUE;
    Operation reading;
    Operation writing;
    // What a wait's read brought in; the next take hands it over first.
    std::string arrived;
    std::array<char, 512> buffer{};

    ~Native() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    // Waits for the read in progress up to `ms`, then cancels it; false when it failed.
    // `count` is what it brought either way.
    bool finish_read(DWORD ms, DWORD& count, bool& in_time);
};

bool Serial_port::Native::finish_read(DWORD ms, DWORD& count, bool& in_time) {
    in_time = WaitForSingleObject(reading.overlapped.hEvent, ms) == WAIT_OBJECT_0;
    if (!in_time) CancelIoEx(handle, &reading.overlapped);
    // After a cancel, the read ends at once with the characters it had already taken.
    count = 0;
    if (GetOverlappedResult(handle, &reading.overlapped, &count, TRUE)) return true;
    return !in_time && GetLastError() == ERROR_OPERATION_ABORTED;
}

Serial_port::Serial_port() = default;

Serial_port::~Serial_port() {
    close();
}

bool Serial_port::is_open() const {
    return native_ != nullptr;
}

bool Serial_port::open(const QString& device) {
    close();
    problem_ = Port_problem::None;
    error_text_.clear();
    auto native = std::make_unique<Native>();
    native->handle = CreateFileW(Device_path(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (native->handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        problem_ = Problem_of(code);
        error_text_ = System_words(code);
        return false;
    }
    if (!native->reading.overlapped.hEvent || !native->writing.overlapped.hEvent ||
        !Set_line(native->handle) || !Set_no_timeouts(native->handle)) {
        const DWORD code = GetLastError();
        problem_ = code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED
                       ? Port_problem::Not_serial
                       : Port_problem::Other;
        error_text_ = System_words(code);
        return false;
    }
    PurgeComm(native->handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    native_ = std::move(native);
    return true;
}

void Serial_port::close() {
    native_.reset();
}

// The driver takes the request line whole; the write ends when it has.
bool Serial_port::write(const std::string& request) {
    Native& port = *native_;
    OVERLAPPED* overlapped = port.writing.start();
    const auto size = static_cast<DWORD>(request.size());
    DWORD written = 0;
    if (!WriteFile(port.handle, request.data(), size, nullptr, overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        error_text_ = System_words(GetLastError());
        return false;
    }
    if (WaitForSingleObject(overlapped->hEvent, Write_bound_ms) != WAIT_OBJECT_0) {
        CancelIoEx(port.handle, overlapped);
        GetOverlappedResult(port.handle, overlapped, &written, TRUE);
        error_text_ = QStringLiteral("the port took no characters");
        return false;
    }
    if (!GetOverlappedResult(port.handle, overlapped, &written, TRUE)) {
        error_text_ = System_words(GetLastError());
        return false;
    }
    if (written == size) return true;
    error_text_ = QStringLiteral("the port took %1 of %2 characters").arg(written).arg(size);
    return false;
}

// Windows sleeps in whole milliseconds, and ends a sleep on its timer's tick (under Wine, on
// a busy machine, a millisecond later still): the sleep stops short of the reply's end, and
// the read of the characters still needed, which the driver completes on the last of them,
// waits for the rest.
Serial_port::Wait Serial_port::await_reply(Clock::time_point due, std::size_t, Clock::time_point) {
    const auto ahead = std::chrono::floor<std::chrono::milliseconds>(due - Clock::now()) -
                       std::chrono::milliseconds(1);
    if (ahead.count() > 0) Sleep(static_cast<DWORD>(ahead.count()));
    return Wait::Ready;
}

bool Serial_port::drop() {
    PurgeComm(native_->handle, PURGE_RXCLEAR);
    native_->arrived.clear();
    return true;
}

// ClearCommError counts what waits in the driver (and clears a line error that would stop
// the port); a read of that many characters takes them at once.
bool Serial_port::take(std::string& into) {
    Native& port = *native_;
    into += port.arrived;
    port.arrived.clear();
    for (;;) {
        DWORD errors = 0;
        COMSTAT status{};
        if (!ClearCommError(port.handle, &errors, &status)) {
            error_text_ = System_words(GetLastError());
            return false;
        }
        if (status.cbInQue == 0) return true;
        const DWORD wanted = std::min<DWORD>(status.cbInQue, port.buffer.size());
        if (!ReadFile(port.handle, port.buffer.data(), wanted, nullptr, port.reading.start()) &&
            GetLastError() != ERROR_IO_PENDING) {
            error_text_ = System_words(GetLastError());
            return false;
        }
        DWORD count = 0;
        bool in_time = false;
        const bool read = port.finish_read(Read_of_waiting_ms, count, in_time);
        into.append(port.buffer.data(), count);
        if (!read) {
            error_text_ = System_words(GetLastError());
            return false;
        }
        if (!in_time || count < wanted) return true;
    }
}

// The read asks for the characters the reply still needs, so the driver completes it once,
// with the reply's end.
Serial_port::Wait Serial_port::wait(std::size_t characters, Clock::time_point deadline) {
    Native& port = *native_;
    if (!port.arrived.empty()) return Wait::Ready;
    const int left = Ms_left(deadline);
    if (left == 0) return Wait::Timed_out;
    const auto wanted =
        static_cast<DWORD>(std::clamp<std::size_t>(characters, 1, port.buffer.size()));
    if (!ReadFile(port.handle, port.buffer.data(), wanted, nullptr, port.reading.start()) &&
        GetLastError() != ERROR_IO_PENDING) {
        error_text_ = System_words(GetLastError());
        return Wait::Gone;
    }
    DWORD count = 0;
    bool in_time = false;
    const bool read = port.finish_read(static_cast<DWORD>(left), count, in_time);
    port.arrived.append(port.buffer.data(), count);
    if (!read) {
        error_text_ = System_words(GetLastError());
        return Wait::Gone;
    }
    if (!in_time) return Wait::Timed_out;
    // A read with no time-outs ends empty only when the line has ended.
    if (count == 0) {
        error_text_ = QStringLiteral("the line hung up");
        return Wait::Gone;
    }
    return Wait::Ready;
}

} // namespace rz

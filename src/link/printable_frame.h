#pragma once
// A frame as the log writes it: CR and LF spelled out, so a frame is one line of the log.

#include <QByteArray>
#include <string>

namespace rz {

inline QByteArray Printable_frame(const std::string& frame) {
    QByteArray text = QByteArray::fromStdString(frame);
    text.replace("\r", "<CR>").replace("\n", "<LF>");
    return text;
}

} // namespace rz

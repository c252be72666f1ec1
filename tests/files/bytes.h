#pragma once
// Between the format's std::string bytes and the QByteArray columns of the test tables.
#include <QByteArray>
#include <string>
#include <string_view>

namespace rz::test {

inline std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

inline QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace rz::test

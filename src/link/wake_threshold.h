#pragma once
// How many characters must wait in a terminal before it reports input (VMIN with no
// inter-character timer). The reply wait raises it to what the rest of a reply needs, so the
// process wakes once for a reply rather than once for each character.

#include <QtGlobal>
#include <optional>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace rz {

class Wake_threshold {
public:
    // The port was opened again: its settings are read afresh on the next change.
    void forget();
    // Sets the threshold, 1 to 255 characters; nothing happens when it is set already.
    void set(qintptr handle, int characters);

private:
    int current_ = 0;
#ifdef Q_OS_UNIX
    std::optional<termios> settings_;
#endif
};

} // namespace rz

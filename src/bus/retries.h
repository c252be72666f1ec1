#pragma once
// How often a job asks again a read that got no answer or a spoilt one before it gives up the
// work that depends on it: as often as a write is tried before it is given up (the sixth
// failure in a row drops it), so a read and a write weather the same line.

namespace rz {

inline constexpr int Read_tries = 6;

} // namespace rz

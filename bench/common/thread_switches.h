#pragma once
// Context switches of this process's exchange thread so far (the thread is named "exchanges"),
// those where it went to sleep and those where it was preempted: each one is a wake-up. -1 when
// there is no such thread.

namespace rz::bench {

long Exchange_thread_switches();

} // namespace rz::bench

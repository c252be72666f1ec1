#pragma once
// What a finished job over the bus tells the user: one paragraph per instrument, in the
// window's language, its fields' captions and values as the setup window shows them.

#include <QString>

#include "bus/bus_job.h"

namespace rz {

// `folder`: the folder the job worked on, as the user chose it.
QString Job_summary(const Bus_job& job, const QString& folder, Language language);

} // namespace rz

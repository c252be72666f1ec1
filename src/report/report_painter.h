#pragma once
// Puts the composed report on paper: any paged device, a printer or a PDF file.

#include "report/report_lines.h"

class QPagedPaintDevice;

namespace rz {

// Paints the report from the top of the first page, starting a new page when the next line
// would not fit; a page is started only for a line to go on it, so none is left empty at
// the end. Each line is in the fixed-pitch face at its size, bold runs bold, and a run's
// column counts characters of that face from the left edge of the printable area.
// Returns the pages painted, 0 when the device could not be opened or finished.
int Paint_report(const Report& report, QPagedPaintDevice& device);

} // namespace rz

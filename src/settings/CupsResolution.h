// The resolution a CUPS destination prints at by default, read where the printer's page
// metrics (SystemRoutines) and the print library's destinations both need it.
#pragma once

#include <cups/cups.h>

// The destination's default "printer-resolution" in dots per inch (dots per centimetre
// converted); 0 when it names none.
[[nodiscard]] int CupsDefaultDpi(cups_dest_t* dest, cups_dinfo_t* info);

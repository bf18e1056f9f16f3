#pragma once

// Printing prepared pages: the system's print dialog (printer, copies,
// page range) and each page fitted to the printer's page.

#include "platform/desktop/printer.h"
#include "platform/report/prepared_report.h"

class QWidget;

namespace velmora::printing {

// Draws pages from..to (1-based, inclusive; 0, 0 for all) on the printer,
// each scaled to the printer's printable area with its proportions kept.
// Returns false when the printer could not be started.
bool PrintPages(desktop::Printer& printer, const report::PreparedReport& report, int from = 0,
                int to = 0);

// Asks through the system's print dialog, then prints. False when the
// user cancelled or the printing failed; throws Error with the French cause
// when the print module cannot be loaded (desktop::NewPrinter).
bool PrintWithDialog(QWidget* parent, const report::PreparedReport& report);

}  // namespace velmora::printing

#pragma once

// How the post-it prints: the system's print dialog, then one plain-text
// job per copy asked for. Tests put a recording printer in its place.

#include <QStringList>
#include <memory>

#include "platform/desktop/printer.h"

class QWidget;

namespace velmora::accessories {

class PlainTextPrinter {
public:
    virtual ~PlainTextPrinter() = default;
    // The print dialog: the number of copies asked for, 0 when cancelled.
    virtual int askCopies(QWidget* parent) = 0;
    // One print job of these lines. Throws Error when it cannot be printed.
    virtual void printJob(const QStringList& lines) = 0;
};

// The system's printers, through Qt's print dialog. The printer is made at
// the first print (desktop::NewPrinter loads the print module then, and
// askCopies throws Error with its French cause when it cannot).
class SystemPrinter : public PlainTextPrinter {
public:
    SystemPrinter();
    ~SystemPrinter() override;
    int askCopies(QWidget* parent) override;
    void printJob(const QStringList& lines) override;

private:
    std::unique_ptr<desktop::Printer> printer_;
};

// Draws the lines on the printer as one job, wrapping long lines and
// turning pages. False when the printer could not be started.
bool PrintPlainText(desktop::Printer& printer, const QStringList& lines);

}  // namespace velmora::accessories

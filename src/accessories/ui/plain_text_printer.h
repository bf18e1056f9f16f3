#pragma once

// How the post-it prints: the system's print dialog, then one plain-text
// job per copy asked for. Tests put a recording printer in its place.

#include <QStringList>

class QPrinter;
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

// The system's printers, through Qt's print dialog.
class SystemPrinter : public PlainTextPrinter {
public:
    SystemPrinter();
    ~SystemPrinter() override;
    int askCopies(QWidget* parent) override;
    void printJob(const QStringList& lines) override;

    QPrinter& printer() { return *printer_; }

private:
    QPrinter* printer_;
};

// Draws the lines on the printer as one job, wrapping long lines and
// turning pages. False when the printer could not be started.
bool PrintPlainText(QPrinter& printer, const QStringList& lines);

}  // namespace velmora::accessories

#pragma once

// What the print module (src/platform/print, velmora-print.so beside the
// executable) gives the program: the system's printers and print dialog. The
// module alone links Qt Print Support, whose library would otherwise load at
// every start for a print made now and then; NewPrinter() (print_support.h)
// loads it on first use. What is drawn on a printer is drawn by the program
// through device(), a QPrinter seen as the Qt Gui device it is.

#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace velmora::desktop {

// One of the system's printers: a QPrinter at high resolution, the default
// printer until the print dialog chooses another.
class Printer {
public:
    virtual ~Printer() = default;
    // Where a QPainter draws and pages are turned and laid out (newPage,
    // pageLayout, setPageSize, setPageOrientation): the QPrinter itself.
    virtual QPagedPaintDevice& device() = 0;
    // The QPrinter, for code that links Qt Print Support (the tests).
    virtual QPrinter& qprinter() = 0;
    virtual int resolution() const = 0;
    virtual void setDocName(const QString& name) = 0;
    virtual int copyCount() const = 0;
    virtual void setCopyCount(int count) = 0;
    virtual bool supportsMultipleCopies() const = 0;

    // The system's print dialog over this printer, named `objectName` when
    // not empty. With `lastPage` > 0 it offers pages 1 to lastPage and a
    // range of them: `from` and `to` get the range chosen, 0 and 0 for every
    // page. False when cancelled.
    struct Pages {
        int from = 0;
        int to = 0;
    };
    virtual bool askPrintDialog(QWidget* parent, const QString& objectName, int lastPage,
                                Pages* chosen) = 0;
};

class PrinterFactory {
public:
    virtual ~PrinterFactory() = default;
    virtual std::unique_ptr<Printer> newPrinter() const = 0;
};

// The module's one entry: `extern "C" const PrinterFactory* velmora_print_support(int)`.
// It answers nullptr to another version, so a module left by an older
// install is refused instead of being called through a changed interface.
inline constexpr char kPrintModuleEntry[] = "velmora_print_support";
inline constexpr int kPrintModuleVersion = 1;
using PrintModuleEntry = const PrinterFactory* (*)(int version);

}  // namespace velmora::desktop

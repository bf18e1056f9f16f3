// Report templates and saved reports from any bytes: read or refused with
// Error, never a crash or a hang; a template that reads is prepared, and a
// saved report that loads is saved and loaded again unchanged.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/error.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_template.h"

namespace report = velmora::report;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const report::ReportTemplate t = report::ParseTemplate(bytes, QStringLiteral("f.frf"));
        int row = 0;
        report::UserDataSource rows;
        rows.onFirst = [&] { row = 0; };
        rows.onNext = [&] { ++row; };
        rows.onCheckEof = [&] { return row >= 3; };
        report::ReportCallbacks cb;
        cb.getValue = [](const QString& name) -> std::optional<QString> { return name; };
        report::Prepare(t, &rows, cb);
    } catch (const velmora::Error&) {
    }
    try {
        // What loads saves again, and that loads back to the same.
        const QByteArray once =
            report::SavePages(report::LoadPages(bytes, QStringLiteral("f.vrp")));
        if (report::SavePages(report::LoadPages(once, QStringLiteral("g.vrp"))) != once) {
            std::fprintf(stderr, "a loaded report does not save back the same\n");
            std::abort();
        }
    } catch (const velmora::Error&) {
    }
    return 0;
}

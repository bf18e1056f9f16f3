#include "platform/dbf/dbf_check.h"

#include "platform/dbf/dbf_table.h"
#include "platform/dbf/dbf_texts.h"

namespace velmora::dbf {

CheckReport CheckTable(const QString& path) {
    CheckReport report;
    try {
        const auto table = Table::open(path);
        report.records = table->recordCount();
        report.problems = table->verify();
        if (table->hasUnfinishedAppend())
            report.warnings.append(texts::UnfinishedAppend(table->path()));
    } catch (const Error& e) {
        report.problems.append(e.message());
    }
    return report;
}

}  // namespace velmora::dbf

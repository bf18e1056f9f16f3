#include "platform/dbf/dbf_check.h"

#include "platform/dbf/dbf_table.h"

namespace velmora::dbf {

CheckReport CheckTable(const QString& path) {
    CheckReport report;
    try {
        const auto table = Table::open(path);
        report.records = table->recordCount();
        report.problems = table->verify();
    } catch (const Error& e) {
        report.problems.append(e.message());
    }
    return report;
}

}  // namespace velmora::dbf

#pragma once

// Lays a template's bands out on pages: the report title once, the page
// header at the top of every page, one master-data band per record of the
// data set, the page footer at the foot of every page and the summary once
// at the end. A band that does not fit on the page starts a new one.
//
// Text objects hold expressions in brackets: [NAME] is, in this order, a
// built-in ([PAGE#], [TOTALPAGES], [DATE], [TIME]), a field of the data
// set's current record, or a variable the get-value callback gives; any
// other name gives an empty text. [[ writes a bracket.

#include <QString>
#include <functional>
#include <optional>

#include "platform/report/prepared_report.h"
#include "platform/report/report_template.h"

namespace velmora::report {

// The records the master-data band walks.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // A field of the current record; nullopt when the source has no such field.
    virtual std::optional<QString> field(const QString& name) const = 0;
};

// A data set the program drives itself (first, next, end test).
class UserDataSource : public DataSource {
public:
    std::function<void()> onFirst;
    std::function<void()> onNext;
    std::function<bool()> onCheckEof;
    void first() override {
        if (onFirst) onFirst();
    }
    void next() override {
        if (onNext) onNext();
    }
    bool eof() const override { return !onCheckEof || onCheckEof(); }
    std::optional<QString> field(const QString&) const override { return std::nullopt; }
};

struct ReportCallbacks {
    std::function<void()> beginDoc;  // before the first band
    // A variable's value; nullopt leaves the name to the engine.
    std::function<std::optional<QString>(const QString& name)> getValue;
    // Before each object of a band is laid out, on a fresh copy of the
    // template's object: what it changes lasts for that band only.
    std::function<void(ReportObject& object)> enterRect;
};

inline constexpr int kMaxRecords = 1'000'000;

// Throws velmora::Error (too many pages or records, or what a callback
// throws); nothing is returned then, so no earlier pages can show.
PreparedReport Prepare(const ReportTemplate& report, DataSource* data,
                       const ReportCallbacks& callbacks);

// Expands the expressions of a text, each name through `value`.
QString ExpandExpressions(const QString& text,
                          const std::function<QString(const QString& name)>& value);

}  // namespace velmora::report

#include "printing/logic/table_data_source.h"

namespace velmora::printing {

TableDataSource::TableDataSource(const store::Dataset& table) {
    std::vector<int> index;
    for (const dbf::FieldSpec& f : table.schema().fields) {
        fields_.append(f.name);
        index.push_back(table.fieldIndex(f.name));
    }
    rows_.reserve(table.liveCount());
    table.forEach([&](const store::RecordView& record) {
        QStringList values;
        values.reserve(qsizetype(index.size()));
        for (int i : index) values.append(record.text(i));
        rows_.push_back(std::move(values));
    });
}

void TableDataSource::first() { row_ = 0; }
void TableDataSource::next() {
    if (row_ < size()) ++row_;
}
bool TableDataSource::eof() const { return row_ >= size(); }

std::optional<QString> TableDataSource::field(const QString& name) const {
    const qsizetype i = fields_.indexOf(name);
    if (i < 0) return std::nullopt;
    if (eof()) return QString();
    return rows_[size_t(row_)].at(i);
}

}  // namespace velmora::printing

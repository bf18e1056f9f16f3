#include "controls/field_link.h"

#include "common/error.h"
#include "store/field_value.h"
#include "store/store_texts.h"

namespace velmora::dataaware {

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

void FieldLink::bind(store::Dataset* dataset, const QString& field) {
    unbind();
    if (!dataset) return;
    const auto& fields = dataset->schema().fields;
    auto it = std::find_if(fields.begin(), fields.end(), [&](const dbf::FieldSpec& f) {
        return f.name.compare(field, Qt::CaseInsensitive) == 0;
    });
    if (it == fields.end())
        throw Error(store::texts::UnknownField().arg(field, dataset->schema().fileName));
    dataset_ = dataset;
    spec_ = *it;
    field_ = it->name;
    connections_ << connect(dataset, &store::Dataset::recordChanged, this, &FieldLink::reload)
                 << connect(dataset, &store::Dataset::stateChanged, this, &FieldLink::onState)
                 << connect(dataset, &store::Dataset::fieldChanged, this, &FieldLink::onField);
    lastWritable_ = canWrite();
    emit writableChanged(lastWritable_);
    emit reload();
}

void FieldLink::unbind() {
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    const bool was = isBound();
    dataset_ = nullptr;
    field_.clear();
    spec_ = {};
    if (was) {
        lastWritable_ = false;
        emit writableChanged(false);
        emit reload();
    }
}

QVariant FieldLink::value() const {
    if (!dataset_ || !dataset_->isOpen()) return {};
    if (!dataset_->isEditing() && dataset_->currentPhysical() < 0) return {};
    return dataset_->value(field_);
}

QString FieldLink::text() const {
    const QVariant v = value();
    return v.isValid() ? store::TextOf(spec_, v) : QString();
}

bool FieldLink::canWrite() const {
    return dataset_ && dataset_->isOpen() && dataset_->isEditing() && !dataset_->isReadOnly();
}

std::optional<QString> FieldLink::write(const QVariant& value) {
    if (!dataset_) return std::nullopt;
    try {
        writing_ = true;
        dataset_->setValue(field_, value);
        writing_ = false;
    } catch (const ValueRefused& refused) {
        writing_ = false;
        return refused.message();
    } catch (...) {
        writing_ = false;
        throw;
    }
    return std::nullopt;
}

void FieldLink::onState() {
    const bool writable = canWrite();
    if (writable != lastWritable_) {
        lastWritable_ = writable;
        emit writableChanged(writable);
    }
    emit reload();
}

void FieldLink::onField(const QString& field) {
    // The control that wrote already shows its value; reloading it would move
    // the typing cursor.
    if (writing_ || field.compare(field_, Qt::CaseInsensitive) != 0) return;
    emit reload();
}

}  // namespace velmora::dataaware

#include "school/logic/subjects.h"

#include "school/logic/school_texts.h"
#include "store/edit_session.h"

namespace velmora::school {

namespace {
const QString kNom = QStringLiteral("NOM");
const QString kMatiere = QStringLiteral("MATIERE");
}  // namespace

QString SubjectNameRefusal(const store::Dataset& matieres, const QString& name, int currentRecNo) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return texts::kDuplicateSubject;
    bool taken = false;
    const int nom = matieres.fieldIndex(kNom);
    matieres.forEach([&](const store::RecordView& r) {
        if (!taken && r.number() != currentRecNo) taken = r.text(nom).trimmed() == wanted;
    });
    return taken ? texts::kDuplicateSubject : QString();
}

QList<int> RowsNaming(const store::Dataset& table, const QString& subject) {
    QList<int> rows;
    const int field = table.fieldIndex(kMatiere);
    table.forEach([&](const store::RecordView& r) {
        if (r.text(field) == subject) rows.append(r.number());
    });
    return rows;
}

int RenameSubject(store::Database& db, const QString& oldName, const QString& newName) {
    if (oldName.isEmpty() || oldName == newName) return 0;
    int renamed = 0;
    for (store::Dataset* table : {&db.horaires(), &db.resultats()}) {
        db.ensureOpen(table->id());
        const QList<int> rows = RowsNaming(*table, oldName);
        if (rows.isEmpty()) continue;
        store::EditSession batch(*table, store::EditSession::Kind::Batch);
        table->setValueOfRecords(rows, kMatiere, newName);
        batch.commit();
        renamed += int(rows.size());
    }
    return renamed;
}

int DeleteSubjectRows(store::Database& db, const QString& name) {
    int deleted = 0;
    for (store::Dataset* table : {&db.resultats(), &db.horaires()}) {
        db.ensureOpen(table->id());
        const QList<int> rows = RowsNaming(*table, name);
        if (rows.isEmpty()) continue;
        store::EditSession batch(*table, store::EditSession::Kind::Batch);
        table->deleteRecords(rows);
        batch.commit();
        deleted += int(rows.size());
    }
    return deleted;
}

}  // namespace velmora::school

#pragma once

// A fresh program folder with the task and project tables open read-only,
// and a way to put tasks into it.

#include <gtest/gtest.h>

#include <QDate>
#include <vector>

#include "store/database.h"
#include "support/data_folder.h"

namespace velmora::testing {

struct TaskSpec {
    QDate date;
    const char* debut;
    const char* fin;
    const char* code;
    const char* priorite;
    const char* libelle;
};

class TaskTableTest : public ::testing::Test {
protected:
    TaskTableTest() {
        db.setDataPath(folder.dataPath());
        db.EnsureTablesOpen(1);
        Clear();
    }
    // The delivered table may hold sample tasks: start from none.
    void Clear() {
        store::Dataset& t = db.task();
        t.setReadOnly(false);
        t.first();
        while (!t.isEmpty()) t.deleteRecord();
        t.setReadOnly(true);
    }
    void Add(const std::vector<TaskSpec>& specs) {
        store::Dataset& t = db.task();
        t.setReadOnly(false);
        for (const TaskSpec& s : specs) {
            t.append();
            if (s.date.isValid()) t.setValue(u"DATE", s.date);
            t.setValue(u"DEBUT", QString::fromUtf8(s.debut));
            t.setValue(u"FIN", QString::fromUtf8(s.fin));
            t.setValue(u"CODE", QString::fromUtf8(s.code));
            t.setValue(u"PRIORITE", QString::fromUtf8(s.priorite));
            t.setValue(u"LIBELLE", QString::fromUtf8(s.libelle));
            t.post();
        }
        t.setReadOnly(true);
    }
    QStringList Column(const char* field) {
        QStringList out;
        db.task().forEach(
            [&](const store::RecordView& r) { out << r.text(QString::fromLatin1(field)); });
        return out;
    }

    ProgramFolder folder;
    store::Database db;
};

}  // namespace velmora::testing

#pragma once

// Lists in RTF: the list table ({\*\listtable}, {\*\listoverridetable}) that
// \lsN paragraphs refer to, the old {\*\pn ...} paragraph numbering, and which
// list each paragraph belongs to.

#include <QHash>
#include <QList>
#include <QMap>
#include <tuple>

#include "platform/richtext/rtf_lexer.h"
#include "platform/richtext/rtf_model.h"
#include "platform/richtext/rtf_reader_state.h"

namespace velmora::richtext::detail {

// A word of a {\*\pn ...} group.
void PnWord(QByteArrayView word, PnState& pn);

class ListTables {
public:
    // True for the destinations of the list table and of its overrides.
    static bool IsListDestination(Dest dest);

    // A word inside one of those destinations; a word that names a group
    // (\list, \listlevel, \listoverride) moves `dest` to it.
    void word(const RtfToken& t, Dest& dest);
    // A group of destination `closing` closed, back inside one of `outer`.
    void closed(Dest closing, Dest outer);
    // The text of the {\leveltext} of the level being read.
    void setLevelText(QStringView text);

    // The label style of level `ilvl` of the list that \lsN names; a bullet
    // for a list the table does not describe.
    ListStyle styleOf(int ls, int ilvl) const;

private:
    struct ListDef {
        int id = 0;
        QList<int> levelFormats;       // \levelnfc of each level
        QList<ListStyle> levelShapes;  // the bullet of each level's \leveltext
    };

    QList<ListDef> defs_;
    ListDef pending_;
    QHash<int, int> overrides_;  // \lsN -> \listidN
    int overrideListId_ = 0;
    int overrideLs_ = 0;
};

// Numbers the lists of a document: consecutive paragraphs of one list share
// its id; a paragraph outside lists ends them all.
class ListRuns {
public:
    void resolve(const ParaState& para, const ListTables& tables, ParagraphStyle& out);

private:
    QMap<std::tuple<int, int, int, int>, int> active_;  // key of a list run -> listId
    int nextId_ = 1;
};

}  // namespace velmora::richtext::detail

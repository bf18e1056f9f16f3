#pragma once

// The address book's chooser: one item per contact, "number: first name
// last name", kept sorted as text (so contact 10 comes before contact 2).

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::store {
class Dataset;
}

namespace velmora::records {

QString ChooserItem(int contactNumber, const QString& firstName, const QString& lastName);

// Text order, as a sorted list box has it: blanks and punctuation before
// digits before letters, letters without regard to case or accents, then
// the exact text to break ties.
bool TextLess(const QString& a, const QString& b);

// The contact number at the start of a chooser text ("12: A B" gives 12);
// nullopt when the text does not begin with a number followed by ':'.
std::optional<int> ContactNumberOf(QStringView text);

struct Chooser {
    QStringList items;  // sorted as text
    QString current;    // the current contact's item; empty for an empty book
};

// The contact number: the record's place in the file from 1, deleted records
// counted, so a contact keeps its number when another is deleted.
int ContactNumber(const store::Dataset& book);  // of the current contact; 0 for none
// Moves the book to a contact; false (the cursor stays) when there is none.
bool MoveToContact(store::Dataset& book, int contactNumber);

// Every live contact in table order, sorted; the cursor is not moved.
Chooser BuildChooser(const store::Dataset& book);

}  // namespace velmora::records

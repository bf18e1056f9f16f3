#pragma once

// The hidden codes in front of the calendar lists' items: two characters of
// kind and priority, then a four-digit record number. The builders write
// them; the drawing, the clicks and the printing read them back.

#include <QColor>
#include <QString>

namespace velmora::views {

inline constexpr int kItemCodeLength = 6;

// "15" + "0042": kind characters then the record number, four digits;
// "0000" for a number that does not fit.
QString ItemCode(QChar first, QChar second, int recordNumber);
// A task's one-character priority; a blank stands in for a blank field so
// the code keeps its width.
QChar PriorityChar(const QString& priorite);

// The text shown: the item without its code.
QString ItemText(const QString& item);
// The record number in characters 3 to 6; 0 when there is none.
int ItemRecordNumber(const QString& item);
QChar ItemKind(const QString& item);      // first character, or a blank
QChar ItemPriority(const QString& item);  // second character, or a blank

// Index of the main window's image list for a priority code "0".."4"; -1
// for anything else.
int PriorityImage(QChar priority);

// Colours of the calendar lists.
QColor FeastTextColor();     // blue
QColor PeriodicTextColor();  // olive
QColor UrgentTextColor();    // red, priority "0"

}  // namespace velmora::views

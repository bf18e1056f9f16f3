#pragma once

// The main window's image list: our own 16 x 16 pictures, painted as vectors
// so they stay crisp at any device pixel ratio. Views and menus draw them
// through these accessors.

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace velmora {

// Indexes the views and menus use.
enum ImageListIndex : int {
    kImgOpen = 0,        // tray "Ouvrir"
    kImgClose = 1,       // tray "Fermer"
    kImgAbout = 2,       // "A propos"
    kImgSubjects = 3,    // "Matières scolaires"
    kImgTimetable = 4,   // "Planning scolaire"
    kImgFeast = 5,       // feasts in the Today list
    kImgResults = 6,     // "Résultats scolaires"
    kImgPeriodic = 7,    // "Evénements périodiques"
    kImgPurchases = 8,   // "Achats"
    kImgLoans = 9,       // "Prêts et emprunts"
    kImgFirstPage = 10,  // viewer buttons 10..16
    kImgPreviousPage = 11,
    kImgNextPage = 12,
    kImgLastPage = 13,
    kImgPrint = 14,
    kImgPrintSetup = 15,
    kImgViewerClose = 16,
    kImgPriorityFirst = 17,  // 17 + priority code "0".."4"
    kImgRed = 17,
    kImgAmber = 18,
    kImgGreen = 19,
    kImgAlarm = 20,
    kImgDone = 21,
    kImgCake = 22,  // feasts and birthdays in the week page
    kImgAdd = 23,
    kImgModify = 24,
    kImgDelete = 25,
    kImgCount = 26,
};

// Null icon / pixmap for an index outside 0..kImgCount-1.
QIcon ImageListIcon(int index);
QPixmap ImageListPixmap(int index, qreal devicePixelRatio = 1.0);
// Draws the picture into `target` (any size) with the given painter.
void PaintImageListIcon(QPainter& painter, const QRectF& target, int index);

}  // namespace velmora

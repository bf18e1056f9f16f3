#pragma once

// The main window's own controls at the top of the skin: the running clock
// face, the title label, the About button with the year, and the reduce and
// close labels.

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace velmora {

class Clock;
class ClockFaceWidget;

struct WindowControls {
    ClockFaceWidget* clock = nullptr;  // Clock1
    QLabel* titre = nullptr;           // Titre
    QPushButton* btnAbout = nullptr;   // BtnAbout
    QToolButton* reduce = nullptr;     // ProLabelReduce
    QToolButton* close = nullptr;      // ProLabelClose
};

WindowControls BuildWindowControls(QWidget& window, Clock& clock);

// Titre's first picture is drawn ahead on a thread prepared with the window
// (views::ElidedTextDrawnAhead): hands it the title once set, over the skin.
// Nothing for a label not made by BuildWindowControls, or already painted.
void DrawTitleAheadOfFirstPaint(QLabel& titre);

}  // namespace velmora

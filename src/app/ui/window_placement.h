#pragma once

// The main window's placement in the settings file: where it opens (the
// stored place, its title row kept on the screen, or the centre) and what
// is written when it closes.

class QWidget;

namespace velmora {

class Settings;

void RestorePlacement(QWidget& window, Settings& settings);
// Throws Error when the settings file cannot be written.
void WritePlacement(const QWidget& window, Settings& settings);

}  // namespace velmora

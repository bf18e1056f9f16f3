#pragma once

// The faces the windows are drawn with, mapped once at start to installed
// faces with the same metrics where there are some.

namespace velmora {

// Call after the QGuiApplication exists (the program's main and the test main).
void InstallFontSubstitutes();

}  // namespace velmora

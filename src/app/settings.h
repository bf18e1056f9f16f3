#pragma once

// The settings file data/velmora.ini: the section "options" through
// ReadSetting/WriteSetting, and the main window's placement in "place".
// Nothing is cached: each call opens the file.

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace velmora {

class Settings {
public:
    explicit Settings(QString programFolder);  // with a trailing separator
    QString filePath() const;                  // program folder + "data/velmora.ini"

    QString ReadSetting(const QString& key) const;  // blank when absent
    void WriteSetting(const QString& key, const QString& value);

    // "place": the normal window rectangle for a screen size, trying the key
    // with the size suffix first, then the plain key.
    struct Placement {
        int flags = 0;
        int showCmd = 1;
        int pixelsPerInch = 96;
        QRect normal;  // left, top, right, bottom as stored
    };
    std::optional<Placement> readPlacement(QSize screen) const;
    void writePlacement(const Placement& placement, QSize screen);

private:
    QString programFolder_;
};

}  // namespace velmora

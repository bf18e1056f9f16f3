#pragma once

// The settings file data/velmora.ini: the section "options" through
// ReadSetting/WriteSetting, and the main window's placement in "place".
// Nothing is cached: each call opens the file. A file that cannot serve (too
// big, not text, unreadable: ini::Problem, shown at start) reads as the
// defaults and is never written, so what it holds stays the user's.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace velmora {

class Settings {
public:
    explicit Settings(QString programFolder);  // with a trailing separator
    // program folder + "data/velmora.ini"; folder and file names are matched
    // without regard to case, as the start-up check does.
    QString filePath() const;

    QString ReadSetting(const QString& key) const;  // blank when absent
    void WriteSetting(const QString& key, const QString& value);

    // "place": the normal window rectangle for a screen size, trying the key
    // with the size suffix first, then the plain key. MinMaxPos and NormPos
    // are written under both keys; the other three under their plain key.
    struct Placement {
        int flags = 0;
        int showCmd = 1;
        int pixelsPerInch = 96;
        QRect normal;                // stored as left, top, right, bottom; right = left + width
        QPoint minPosition{-1, -1};  // MinMaxPos: minimised, then maximised position
        QPoint maxPosition{-1, -1};
    };
    // nullopt when neither NormPos key holds four integers with a non-empty
    // rectangle; the other keys fall back to their defaults when unreadable.
    std::optional<Placement> readPlacement(QSize screen) const;
    void writePlacement(const Placement& placement, QSize screen);

private:
    QString programFolder_;
};

}  // namespace velmora

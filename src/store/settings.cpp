#include "store/settings.h"

#include <array>

#include "platform/ini/ini_file.h"
#include "store/program_folder.h"

namespace velmora {

namespace {

const QString kOptions = QStringLiteral("options");
const QString kPlace = QStringLiteral("place");

QString SizedKey(const QString& key, QSize screen) {
    return key + QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height());
}

// "%d,%d,%d,%d"; nullopt unless exactly four integers.
std::optional<std::array<int, 4>> ParseFour(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QList<QStringView> parts = QStringView(*text).split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    return v;
}

QString JoinFour(int a, int b, int c, int d) {
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

std::optional<QRect> ToRect(const std::array<int, 4>& v) {
    // 64-bit: right - left of two extreme ints does not fit an int.
    const qint64 width = qint64(v[2]) - v[0];
    const qint64 height = qint64(v[3]) - v[1];
    if (width <= 0 || height <= 0 || width > 1'000'000 || height > 1'000'000) return std::nullopt;
    return QRect(v[0], v[1], int(width), int(height));
}

}  // namespace

Settings::Settings(QString programFolder) : programFolder_(std::move(programFolder)) {}

QString Settings::filePath() const {
    const QString data = store::DataPath(programFolder_);
    const QString name = QStringLiteral("velmora.ini");
    return store::FindNoCase(data, name).value_or(data + name);
}

QString Settings::ReadSetting(const QString& key) const {
    try {
        return ini::ReadValue(filePath(), kOptions, key).value_or(QString());
    } catch (const ini::Unusable&) {
        return {};
    }
}

void Settings::WriteSetting(const QString& key, const QString& value) {
    try {
        ini::WriteValue(filePath(), kOptions, key, value);
    } catch (const ini::Unusable&) {
    }
}

std::optional<Settings::Placement> Settings::readPlacement(QSize screen) const {
    const QString path = filePath();
    if (ini::Problem(path)) return std::nullopt;
    auto readSized = [&](const QString& key) {
        auto sized = ParseFour(ini::ReadValue(path, kPlace, SizedKey(key, screen)));
        return sized ? sized : ParseFour(ini::ReadValue(path, kPlace, key));
    };
    // A malformed suffixed NormPos falls back to the plain one as if absent.
    std::optional<QRect> normal;
    if (auto v =
            ParseFour(ini::ReadValue(path, kPlace, SizedKey(QStringLiteral("NormPos"), screen))))
        normal = ToRect(*v);
    if (!normal) {
        if (auto v = ParseFour(ini::ReadValue(path, kPlace, QStringLiteral("NormPos"))))
            normal = ToRect(*v);
    }
    if (!normal) return std::nullopt;

    Placement p;
    p.normal = *normal;
    auto readInt = [&](const QString& key, int fallback) {
        const auto text = ini::ReadValue(path, kPlace, key);
        bool ok = false;
        const int v = text ? text->toInt(&ok) : 0;
        return ok ? v : fallback;
    };
    p.flags = readInt(QStringLiteral("Flags"), p.flags);
    p.showCmd = readInt(QStringLiteral("ShowCmd"), p.showCmd);
    p.pixelsPerInch = readInt(QStringLiteral("PixelsPerInch"), p.pixelsPerInch);
    if (auto mm = readSized(QStringLiteral("MinMaxPos"))) {
        p.minPosition = QPoint((*mm)[0], (*mm)[1]);
        p.maxPosition = QPoint((*mm)[2], (*mm)[3]);
    }
    return p;
}

void Settings::writePlacement(const Placement& placement, QSize screen) {
    const QRect& r = placement.normal;
    const QString minMax = JoinFour(placement.minPosition.x(), placement.minPosition.y(),
                                    placement.maxPosition.x(), placement.maxPosition.y());
    const QString norm = JoinFour(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    const QString minMaxKey = QStringLiteral("MinMaxPos");
    const QString normKey = QStringLiteral("NormPos");
    try {
        ini::WriteValues(
            filePath(), kPlace,
            {{QStringLiteral("Flags"), QString::number(placement.flags)},
             {QStringLiteral("ShowCmd"), QString::number(placement.showCmd)},
             {QStringLiteral("PixelsPerInch"), QString::number(placement.pixelsPerInch)},
             {minMaxKey, minMax},
             {SizedKey(minMaxKey, screen), minMax},
             {normKey, norm},
             {SizedKey(normKey, screen), norm}});
    } catch (const ini::Unusable&) {
    }
}

}  // namespace velmora

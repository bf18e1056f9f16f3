#pragma once

#include <QDateTime>

namespace velmora {

// The one source of "now". The program reads it through this object only, so
// tests can pin the time.
class Clock {
public:
    virtual ~Clock() = default;
    QDateTime now() const { return fixed_.isValid() ? fixed_ : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    // Pins the clock (tests); an invalid value lets it run again.
    void setFixed(const QDateTime& when) { fixed_ = when; }

private:
    QDateTime fixed_;
};

}  // namespace velmora

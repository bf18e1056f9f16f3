#pragma once

#include <QString>
#include <exception>

namespace velmora {

// An unexpected failure (unreadable file, corrupt table, value that cannot be
// converted). The message is French and names the file where there is one.
// One handler at the event loop shows it; the current action ends there.
class Error : public std::exception {
public:
    explicit Error(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A value the store refuses to hold (a text longer than its field, a character
// outside the table's code page, a write outside an edit session). Nothing has
// been written when it is thrown; editors show the message on the spot.
class ValueRefused : public Error {
public:
    using Error::Error;
};

}  // namespace velmora

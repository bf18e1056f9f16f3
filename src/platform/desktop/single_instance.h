#pragma once

// One copy of the program per user: the first copy listens on a local socket
// named after the application title and the user; a later copy asks it to
// come to the front and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace velmora::desktop {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString applicationTitle, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The server name: the title and the user name, reduced to safe characters.
    static QString ServerName(const QString& applicationTitle);

    // True when no other copy answered (this one now listens); false when
    // another copy answered and was asked to come to the front.
    bool claim();
    bool isPrimary() const { return server_.isListening(); }

signals:
    // A later copy started: bring the window to the front.
    void raiseRequested();

private:
    void onNewConnection();

    QString name_;
    QLocalServer server_;
};

}  // namespace velmora::desktop

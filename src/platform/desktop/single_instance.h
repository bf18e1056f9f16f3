#pragma once

// One copy of the program per user account and program folder: the first
// copy listens on a local socket named after the application title, the
// user id and the program folder, which only that account may reach; a later
// copy asks it to come to the front and ends. Another account's copy, or a
// copy of another installation, is never taken for this one. A plain Unix
// socket: the guard is all the program asks of a socket, at every start.

#include <QObject>
#include <QString>

namespace velmora::desktop {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString& applicationTitle, const QString& programFolder,
                   QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's full path: in the user's runtime folder when there is one,
    // else the temporary folder; named after the title (reduced to safe
    // characters), the user id and a digest of the program folder's path.
    static QString ServerName(const QString& applicationTitle, const QString& programFolder);

    // True when no other copy answered (this one now listens); false when
    // another copy answered and was asked to come to the front.
    bool claim();
    bool isPrimary() const { return listener_ >= 0; }

signals:
    // A later copy started: bring the window to the front.
    void raiseRequested();

private:
    bool listen();
    void onNewConnection();
    void onReadable(int socket);

    QString name_;
    int listener_ = -1;  // the listening socket while this copy is the first
};

}  // namespace velmora::desktop

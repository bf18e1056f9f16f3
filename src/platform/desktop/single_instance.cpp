#include "platform/desktop/single_instance.h"

#include <QLocalSocket>

namespace velmora::desktop {

namespace {
constexpr int kConnectMs = 500;
const QByteArray kRaise = QByteArrayLiteral("raise\n");

QString UserName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
    return user;
}
}  // namespace

SingleInstance::SingleInstance(QString applicationTitle, QObject* parent)
    : QObject(parent), name_(ServerName(applicationTitle)) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() { server_.close(); }

QString SingleInstance::ServerName(const QString& applicationTitle) {
    QString name;
    const QString raw = applicationTitle + u'-' + UserName();
    for (const QChar c : raw) {
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : u'_';
    }
    return name;
}

bool SingleInstance::claim() {
    {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(kConnectMs)) {
            socket.write(kRaise);
            socket.waitForBytesWritten(kConnectMs);
            socket.disconnectFromServer();
            return false;
        }
    }
    // Nobody answered: a socket left by a killed copy must not block us.
    if (server_.listen(name_)) return true;
    QLocalServer::removeServer(name_);
    server_.listen(name_);
    return true;  // no other copy answered: run, guarded or not
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one request exists; anything else is ignored.
            if (socket->readAll().startsWith(kRaise.left(5))) emit raiseRequested();
            socket->disconnectFromServer();
        });
    }
}

}  // namespace velmora::desktop

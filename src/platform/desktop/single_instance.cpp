#include "platform/desktop/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace velmora::desktop {

namespace {
constexpr int kConnectMs = 500;
const QByteArray kRaise = QByteArrayLiteral("raise\n");

// The user's own runtime folder (XDG), when it is there and theirs alone.
QString SocketFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QFileInfo info(runtime);
        if (info.isDir() && info.ownerId() == ::getuid() &&
            !(info.permissions() &
              (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)))
            return info.absoluteFilePath();
    }
    return QDir::tempPath();
}
}  // namespace

SingleInstance::SingleInstance(const QString& applicationTitle, const QString& programFolder,
                               QObject* parent)
    : QObject(parent), name_(ServerName(applicationTitle, programFolder)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() { server_.close(); }

QString SingleInstance::ServerName(const QString& applicationTitle, const QString& programFolder) {
    QString name;
    for (const QChar c : applicationTitle)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : u'_';
    QString folder = QFileInfo(programFolder).canonicalFilePath();
    if (folder.isEmpty()) folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const QByteArray digest =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    name += QStringLiteral("-%1-").arg(::getuid()) + QString::fromLatin1(digest);
    return SocketFolder() + u'/' + name;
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

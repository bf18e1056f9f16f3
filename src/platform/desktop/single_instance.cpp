#include "platform/desktop/single_instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cstring>
#include <optional>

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

// The socket address of a path; none when the path is too long for one.
std::optional<sockaddr_un> AddressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

int StreamSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

void CloseQuietly(int fd) {
    if (fd >= 0) ::close(fd);
}

}  // namespace

SingleInstance::SingleInstance(const QString& applicationTitle, const QString& programFolder,
                               QObject* parent)
    : QObject(parent), name_(ServerName(applicationTitle, programFolder)) {}

SingleInstance::~SingleInstance() {
    if (listener_ < 0) return;
    ::close(listener_);
    ::unlink(QFile::encodeName(name_).constData());
}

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
    const QByteArray path = QFile::encodeName(name_);
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address) return true;  // no socket can be named so: run, unguarded
    if (const int knock = StreamSocket(); knock >= 0) {
        const timeval wait{0, kConnectMs * 1000};
        ::setsockopt(knock, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        if (::connect(knock, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
            ::send(knock, kRaise.constData(), size_t(kRaise.size()), MSG_NOSIGNAL);
            ::close(knock);
            return false;
        }
        ::close(knock);
    }
    // Nobody answered: a socket left by a killed copy must not block us.
    if (listen()) return true;
    ::unlink(path.constData());
    listen();
    return true;  // no other copy answered: run, guarded or not
}

bool SingleInstance::listen() {
    const QByteArray path = QFile::encodeName(name_);
    // Bound in a folder of our own, made reachable by the user alone, then
    // moved into place: no other account can knock in between.
    QByteArray folder = path + ".XXXXXX";
    if (!::mkdtemp(folder.data())) return false;
    const QByteArray inner = folder + "/s";
    const std::optional<sockaddr_un> address = AddressOf(inner);
    const int fd = address ? StreamSocket() : -1;
    bool listening = false;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
        ::chmod(inner.constData(), S_IRWXU) == 0 && ::listen(fd, SOMAXCONN) == 0) {
        // Never over a live socket: rename replaces, so only a path that is free.
        listening = ::link(inner.constData(), path.constData()) == 0;
    }
    ::unlink(inner.constData());
    ::rmdir(folder.constData());
    if (!listening) {
        CloseQuietly(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    listener_ = fd;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::onNewConnection);
    return true;
}

void SingleInstance::onNewConnection() {
    while (true) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) return;
        auto* notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, socket] {
            notifier->setEnabled(false);
            notifier->deleteLater();
            onReadable(socket);
        });
    }
}

void SingleInstance::onReadable(int socket) {
    // Only the one request exists; anything else is ignored.
    char buffer[16];
    const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
    ::close(socket);
    if (n >= 5 && QByteArray(buffer, int(n)).startsWith(kRaise.left(5))) emit raiseRequested();
}

}  // namespace velmora::desktop

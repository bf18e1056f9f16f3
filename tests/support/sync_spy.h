#pragma once

// Watches the program's calls of fsync and fdatasync. A test folder whose
// program needs it compiles support/sync_spy.inc into its executable (its
// own definitions of the two calls take the place of the C library's), so
// every sync of the code under test passes here first.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace velmora::testing {

struct SyncCall {
    QString path;       // the synced file or folder, as the system names it
    bool data = false;  // fdatasync rather than fsync
};

// While one exists, records every sync and, before each, calls `before`
// (which may look at the files on disk as they are at that instant).
class SyncSpy {
public:
    explicit SyncSpy(std::function<void(const SyncCall&)> before = {});
    ~SyncSpy();
    SyncSpy(const SyncSpy&) = delete;
    SyncSpy& operator=(const SyncSpy&) = delete;

    const QList<SyncCall>& calls() const { return calls_; }
    // The synced paths, one per call, made relative to `folder` when inside it.
    QStringList paths(const QString& folder) const;

    static void record(int fd, bool data);  // called by the interposed syncs

private:
    std::function<void(const SyncCall&)> before_;
    QList<SyncCall> calls_;
};

}  // namespace velmora::testing

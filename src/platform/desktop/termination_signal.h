#pragma once

// SIGTERM, SIGHUP and SIGINT turned into a signal of the event loop: the
// handler only writes the signal's number into a pipe, which a socket
// notifier reads on the user-interface thread. One at a time per process.

#include <QObject>

class QSocketNotifier;

namespace velmora::desktop {

class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    // The default handlers come back.
    ~TerminationSignal() override;

signals:
    void received(int signalNumber);

private:
    void onReadable();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velmora::desktop

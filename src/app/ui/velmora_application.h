#pragma once

// The application object: every event is delivered inside the handler of
// unexpected errors, which shows the message in a box and keeps running.

#include <QApplication>

namespace velmora {

class VelmoraApplication : public QApplication {
    Q_OBJECT
public:
    VelmoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool showingError_ = false;
};

}  // namespace velmora

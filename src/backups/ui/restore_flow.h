#pragma once

// "Restaurer une sauvegarde…" of the options dialog: the day chosen among
// the backups, a question, then the tables closed, the backup put back
// (the current files kept as a backup of their own) and everything opened
// and refreshed again.

#include <QDate>
#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {
struct AppContext;
}

namespace velmora::backups {

class RestoreFlow : public QObject {
    Q_OBJECT
public:
    RestoreFlow(AppContext& context, QString programFolder, QWidget& window);

    void run();

    // The choice of the day (nullopt: cancelled), the question and the
    // message box; replaceable for tests.
    std::function<std::optional<QDate>(const QList<QDate>&)> chooseDay;
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> showMessage;

private:
    AppContext& ctx_;
    QString programFolder_;
};

}  // namespace velmora::backups

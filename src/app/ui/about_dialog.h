#pragma once

// The About box, created on demand, shown modally and destroyed.

#include <QDialog>

namespace velmora {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace velmora

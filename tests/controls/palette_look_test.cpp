#include "controls/palette_look.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListView>
#include <QStringListModel>

namespace velmora::dataaware {
namespace {

// A window of its own for each look, shown and grabbed whole.
struct Sample {
    QWidget window;
    explicit Sample(QSize size) { window.resize(size); }
    QImage grab(bool enabled) {
        window.setEnabled(enabled);
        window.show();
        return window.grab().toImage();
    }
};

QListView* List(QWidget& window, int items) {
    auto* list = new QListView(&window);
    list->setGeometry(8, 20, 324, 170);
    auto* model = new QStringListModel(list);
    QStringList rows;
    for (int i = 0; i < items; ++i) rows << QStringLiteral("Tâche %1").arg(i);
    model->setStringList(rows);
    list->setModel(model);
    list->setUniformItemSizes(true);
    return list;
}

// The palette looks draw what the style sheets they stand for drew: with
// and without a scroll bar, enabled or not, on both list backgrounds.
TEST(PaletteLookTest, AFramedListIsDrawnAsItsStyleSheetDrewIt) {
    for (const QColor background : {QColor(Qt::white), QColor(0xff, 0xff, 0xe6)})
        for (int items : {0, 3, 200})
            for (bool enabled : {true, false}) {
                SCOPED_TRACE(testing::Message() << background.name().toStdString() << " " << items
                                                << (enabled ? " enabled" : " disabled"));
                Sample sheet({340, 200});
                List(sheet.window, items)
                    ->setStyleSheet(
                        QStringLiteral("QListView { background: %1; border: 1px solid #7a7a7a; }")
                            .arg(background.name()));
                Sample palette({340, 200});
                QListView* list = List(palette.window, items);
                SetPlainFrame(*list, background, QColor(0x7a, 0x7a, 0x7a));
                EXPECT_EQ(palette.grab(enabled), sheet.grab(enabled));
                EXPECT_EQ(list->frameWidth(), 1);
            }
}

TEST(PaletteLookTest, ALabelsColourIsDrawnAsItsStyleSheetDrewIt) {
    const struct {
        const char* sheet;
        QColor color;
    } cases[] = {{"color: #1d5e26", QColor(0x1d, 0x5e, 0x26)},
                 {"color: red; background: transparent", Qt::red}};
    for (const auto& c : cases)
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.sheet << (enabled ? " enabled" : " disabled"));
            QImage shown[2];
            for (int look = 0; look < 2; ++look) {
                Sample sample({300, 60});
                // Over a picture, as the Today page's day and month are.
                sample.window.setAutoFillBackground(true);
                QPalette ground = sample.window.palette();
                ground.setColor(QPalette::Window, QColor(0x40, 0x80, 0xc0));
                sample.window.setPalette(ground);
                auto* label =
                    new QLabel(QStringLiteral("DÉCEMBRE 24 Sainte Adèle"), &sample.window);
                QFont font(QStringLiteral("Arial"));
                font.setPixelSize(18);
                font.setBold(true);
                label->setFont(font);
                label->move(3, 5);
                if (look == 0)
                    label->setStyleSheet(QString::fromLatin1(c.sheet));
                else
                    SetTextColor(*label, c.color);
                label->adjustSize();
                shown[look] = sample.grab(enabled);
            }
            EXPECT_EQ(shown[1], shown[0]);
        }
}

}  // namespace
}  // namespace velmora::dataaware

// The LED ticker: one tick (step and the two strip copies) against a rebuild
// of the source strip, in normal and dot mode.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "reminders/logic/led_render.h"
#include "reminders/logic/led_scroll.h"

namespace {

using namespace velmora::reminders;

// Fonts need a GUI application; made once, whatever main() runs the benchmarks.
void EnsureGui() {
    static std::unique_ptr<QGuiApplication> app;
    if (QGuiApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "led_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
}

LedLook AlertLook(bool dot) {
    LedLook look;
    look.background = QColor(240, 202, 166);
    look.text = QColor(128, 0, 0);
    look.ledOff = QColor(192, 192, 192);
    look.font = QFont(QStringLiteral("Arial"), 10);
    look.dotMode = dot;
    return look;
}

const QString kCaption =
    QStringLiteral(" Supprimer la tâche : Exposé d'histoire sur la Révolution française ?     ");

void BM_TickAndCompose(benchmark::State& state) {
    EnsureGui();
    const QImage source = BuildSourceImage(kCaption, AlertLook(state.range(0) != 0), 281);
    LedScroll scroll;
    scroll.setTextWidth(source.width());
    QImage view;
    for (auto _ : state) {
        scroll.Tick();
        ComposeView(source, scroll.offset(), view);
        benchmark::DoNotOptimize(view.constBits());
    }
    state.SetLabel(state.range(0) ? "dot" : "normal");
}
BENCHMARK(BM_TickAndCompose)->Arg(0)->Arg(1);

void BM_Rebuild(benchmark::State& state) {
    EnsureGui();
    const LedLook look = AlertLook(state.range(0) != 0);
    for (auto _ : state) {
        QImage source = BuildSourceImage(kCaption, look, 281);
        benchmark::DoNotOptimize(source.constBits());
    }
    state.SetLabel(state.range(0) ? "dot" : "normal");
}
BENCHMARK(BM_Rebuild)->Arg(0)->Arg(1);

}  // namespace
BENCHMARK_MAIN();

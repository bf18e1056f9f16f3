// What a note costs in RTF: the rich memo writes the whole note again after
// every keystroke (to see whether it changed), and reads it on every move to
// another record.
#include <benchmark/benchmark.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "platform/richtext/rtf.h"

namespace {

// A note of `paragraphs` paragraphs, each with a few styled words, a bullet
// list every tenth paragraph.
void BuildNote(QTextDocument& doc, int paragraphs) {
    QTextCursor c(&doc);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0) c.insertBlock(QTextBlockFormat(), plain);
        if (i % 10 == 5) {
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDisc);
            c.createList(list);
        }
        c.insertText(QStringLiteral("Révision du chapitre %1 : ").arg(i), plain);
        c.insertText(QStringLiteral("à rendre"), bold);
        c.insertText(QStringLiteral(" avant jeudi, "), plain);
        c.insertText(QStringLiteral("контрольная"), red);
        c.insertText(QStringLiteral(".\tFin."), plain);
    }
}

void BM_WriteNote(benchmark::State& state) {
    QTextDocument doc;
    BuildNote(doc, static_cast<int>(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray rtf = velmora::richtext::WriteRtf(doc);
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteNote)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ReadNote(benchmark::State& state) {
    QTextDocument source;
    BuildNote(source, static_cast<int>(state.range(0)));
    const QByteArray rtf = velmora::richtext::WriteRtf(source);
    for (auto _ : state) {
        QTextDocument doc;
        velmora::richtext::ReadRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * rtf.size());
}
BENCHMARK(BM_ReadNote)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A picture-heavy note: the reader passes over the hex data of a 1 MB image.
void BM_ReadNoteWithPicture(benchmark::State& state) {
    const QByteArray rtf =
        "{\\rtf1\\ansi Avant{\\pict\\pngblip " + QByteArray(2'000'000, 'a') + "}apr\\'e8s\\par}";
    for (auto _ : state) {
        QTextDocument doc;
        velmora::richtext::ReadRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * rtf.size());
}
BENCHMARK(BM_ReadNoteWithPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A hostile note: as many colours as the reader keeps, each run its own. The
// writer must find a colour's index without walking its table.
void BM_WriteManyColours(benchmark::State& state) {
    QByteArray rtf = "{\\rtf1{\\colortbl;";
    for (int i = 0; i < 4000; ++i) {
        rtf += "\\red" + QByteArray::number(i % 256) + "\\green" + QByteArray::number(i / 256) +
               "\\blue7;";
    }
    rtf += "}";
    for (int i = 0; i < 100'000; ++i) rtf += "\\cf" + QByteArray::number(1 + i % 4000) + " x";
    rtf += "}";
    QTextDocument doc;
    velmora::richtext::ReadRtf(rtf, doc);
    for (auto _ : state) benchmark::DoNotOptimize(velmora::richtext::WriteRtf(doc).size());
}
BENCHMARK(BM_WriteManyColours)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One bullet list of n items: Qt's lists slow down with every item they
// hold, so the reader cuts a hostile one into pieces.
void BM_ReadLongList(benchmark::State& state) {
    const QByteArray rtf = "{\\rtf1\\pard{\\*\\pn\\pnlvlblt}\\li720 " +
                           QByteArray("x\\par ").repeated(state.range(0)) + "}";
    for (auto _ : state) {
        QTextDocument doc;
        velmora::richtext::ReadRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
}
BENCHMARK(BM_ReadLongList)->Arg(2000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

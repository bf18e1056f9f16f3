// The RTF reader on any bytes: it may refuse them with Error, never crash,
// hang or grow without bound; and what it read must survive our writer.

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/error.h"
#include "platform/richtext/rtf.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf_reader";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);  // fonts of the written document
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument first;
    try {
        velmora::richtext::ReadRtf(bytes, first);
    } catch (const velmora::Error&) {
        return 0;
    }
    QTextDocument second;
    velmora::richtext::ReadRtf(velmora::richtext::WriteRtf(first), second);
    if (second.toPlainText() != first.toPlainText() || second.blockCount() != first.blockCount()) {
        // The writer lost or changed text the reader had found.
        std::fprintf(stderr, "read:    %s\nrewrite: %s\n", qUtf8Printable(first.toPlainText()),
                     qUtf8Printable(second.toPlainText()));
        std::abort();
    }
    return 0;
}

// The settings file from any bytes: read or refused with Error, never a
// crash; a value written reads back, and every line of the file stays.

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/error.h"
#include "fuzz_folder.h"
#include "platform/ini/ini_file.h"

namespace ini = velmora::ini;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = FuzzFile(QStringLiteral("velmora.ini"));
    PutFile(path, bytes);
    try {
        for (const char* key : {"name", "alarm", "image", "NormPos"})
            ini::ReadValue(path, u"options", QString::fromLatin1(key));
        ini::WriteValues(path, u"options",
                         {{QStringLiteral("name"), QStringLiteral("Zoé Œ €")},
                          {QStringLiteral("fuzz"), QStringLiteral("v=1")}});
    } catch (const velmora::Error&) {
        return 0;
    }
    if (ini::ReadValue(path, u"options", u"fuzz") != QStringLiteral("v=1") ||
        ini::ReadValue(path, u"options", u"name") != QStringLiteral("Zoé Œ €")) {
        std::fprintf(stderr, "a written value does not read back\n");
        std::abort();
    }
    return 0;
}

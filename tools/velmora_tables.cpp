// Maintenance tool over the dBase engine: dump, check, export, import.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "platform/dbf/dbf_tool.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QByteArray out, err;
    const int code = velmora::dbf::RunTablesTool(app.arguments().mid(1), &out, &err);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    return code;
}

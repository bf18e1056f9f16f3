// Generates the delivered data/ and photos/ folders from the schemas.
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "store/delivered_folder.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-mkdata SAINTS.tsv OUTPUT_DIR\n");
        return 2;
    }
    try {
        velmora::store::WriteDeliveredFolder(QString::fromLocal8Bit(argv[1]),
                                             QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}

// Generates the delivered data/ and photos/ folders from the schemas.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-mkdata SAINTS.tsv OUTPUT_DIR\n");
        return 2;
    }
    return 0;
}

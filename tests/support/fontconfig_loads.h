#pragma once

// With FC_DEBUG=1024 in its environment, fontconfig names on standard output
// each configuration file it loads, the main file first. How many times a
// process's output shows the configuration loaded.

#include <QByteArray>
#include <QList>

namespace velmora::testing {

inline constexpr char kFontconfigSaysWhatItLoads[] = "1024";

inline int FontconfigConfigurationLoads(const QByteArray& output) {
    QByteArray mainFile;
    int loads = 0;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.startsWith("\tLoading config file from ") || line.endsWith(" done")) continue;
        if (mainFile.isEmpty()) mainFile = line;
        loads += line == mainFile;
    }
    return loads;
}

}  // namespace velmora::testing

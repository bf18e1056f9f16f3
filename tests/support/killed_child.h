#pragma once

// Crash tests: this test program started again as a child that runs one
// test, killed (SIGKILL) at a random instant of its work.

#include <QByteArray>
#include <QString>

namespace velmora::testing {

struct KilledChild {
    const char* environment;  // the variable that tells the child test to run
    QString value;            // what the variable holds (the child's table or folder)
    QString test;             // the child's test, "Suite.Name"
    int leastMs = 1;          // the child works at least this long after "ready"
    int mostMs = 40;          // and less than this
};

// Starts the child, waits until it prints "ready", lets it work for a random
// time and kills it. `out` receives what the child printed, the lines it
// wrote before it died included. Fails the test (fatally, so call it under
// ASSERT_NO_FATAL_FAILURE) when the child does not start, get ready or end.
void RunAndKill(const KilledChild& child, QByteArray* out = nullptr);

}  // namespace velmora::testing

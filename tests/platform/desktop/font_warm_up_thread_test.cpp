// The font thread's order, with stand-ins for fontconfig's load and Qt's
// database (the real ones run once per process: see app_ui/font_warm_up_test).

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <thread>

#include "platform/desktop/font_warm_up.h"

namespace velmora::desktop {
namespace {

// What the stand-ins saw. Plain function pointers: the state is global,
// reset by each test.
struct Seen {
    std::atomic<int> loads{0};
    std::atomic<int> builds{0};
    std::atomic<bool> loadedBeforeBuild{false};
    std::thread::id loadThread;
    std::thread::id buildThread;
    std::atomic<bool> gateOpen{true};
};
Seen* seen = nullptr;

int Load() {
    seen->loadThread = std::this_thread::get_id();
    while (!seen->gateOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++seen->loads;
    return 1;
}
void Build() {
    seen->buildThread = std::this_thread::get_id();
    seen->loadedBeforeBuild = seen->loads == 1;
    ++seen->builds;
}
int Refuse(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }

class FontWarmUpThread : public ::testing::Test {
protected:
    void SetUp() override { seen = &state; }
    void TearDown() override { seen = nullptr; }
    // Gives a faulty thread the time to do what it must not.
    static void Linger() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
    Seen state;
};

TEST_F(FontWarmUpThread, LoadsAtOnceOffTheCallerThenBuildsOnlyOnceTheApplicationIsReady) {
    FontDatabaseWarmUp warmUp(&Load, &pthread_create, &Build);
    ASSERT_TRUE(warmUp.started());
    warmUp.configurationLoaded();
    EXPECT_EQ(state.loads, 1);
    EXPECT_NE(state.loadThread, std::this_thread::get_id());
    Linger();
    EXPECT_EQ(state.builds, 0) << "Qt's part before the application";
    warmUp.applicationReady();
    warmUp.join();
    EXPECT_EQ(state.builds, 1);
    EXPECT_TRUE(state.loadedBeforeBuild);
    EXPECT_EQ(state.buildThread, state.loadThread);
    EXPECT_EQ(state.loads, 1);
}

TEST_F(FontWarmUpThread, TheCallerWaitsForTheLoadAndEveryWayOutEndsTheThread) {
    {
        state.gateOpen = false;
        FontDatabaseWarmUp warmUp(&Load, &pthread_create, &Build);
        auto waited = std::async(std::launch::async, [&] { warmUp.configurationLoaded(); });
        EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        state.gateOpen = true;
        waited.get();
        EXPECT_EQ(state.loads, 1);
        // Never told the application exists (a way out before it, or the
        // application refused): Qt's part never runs, the destructor joins.
    }
    EXPECT_EQ(state.builds, 0);

    // Told, then joined twice: Qt's part once.
    FontDatabaseWarmUp warmUp(&Load, &pthread_create, &Build);
    warmUp.applicationReady();
    warmUp.join();
    warmUp.join();
    EXPECT_EQ(state.loads, 2);
    EXPECT_EQ(state.builds, 1);
}

TEST_F(FontWarmUpThread, ARefusedThreadOrAProcessWithoutFontconfigChangesNothingElse) {
    {
        FontDatabaseWarmUp warmUp(&Load, &Refuse, &Build);
        EXPECT_FALSE(warmUp.started());
        warmUp.configurationLoaded();  // returns: nothing will load ahead
        warmUp.applicationReady();
        warmUp.join();
    }
    Linger();
    EXPECT_EQ(state.loads, 0);
    EXPECT_EQ(state.builds, 0);

    // fontconfig not found: Qt's part still runs on the thread (Qt then
    // loads the configuration there, under its own lock).
    FontDatabaseWarmUp warmUp(nullptr, &pthread_create, &Build);
    warmUp.configurationLoaded();
    warmUp.applicationReady();
    warmUp.join();
    EXPECT_EQ(state.builds, 1);
    EXPECT_NE(state.buildThread, std::this_thread::get_id());

    // This process links Qt Gui, hence fontconfig: its FcInit is found.
    EXPECT_NE(FontDatabaseWarmUp::FindFontconfig(), nullptr);
}

}  // namespace
}  // namespace velmora::desktop

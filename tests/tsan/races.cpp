// Deliberate data races in our own code, for the TSan build only: CTest
// runs each case alone and passes only when the checker reports its race
// (expect_report.cmake), so that a suppression that hides a race of ours
// turns CI red. One race lies between two bands of one run, on the pixel
// threads under Qt's thread pool; one between a timer handler, under Qt's
// event dispatch, and a band on a pixel thread.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/pixelpool.h"

namespace {

int g_shared = 0;  // plain: each case races on it

// Relaxed atomics: to the checker they order nothing, so the races stay
// races, but they make both accesses of each happen on every run.
std::atomic<int> g_arrived{0};
std::atomic<bool> g_helperRead{false};

// Waits (at most 10 s) until the condition holds.
template <class Condition>
bool WaitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Two tasks on two threads: neither finishes before both have begun.
class Races : public ::testing::Test {
protected:
    void SetUp() override {
        pixelpool::SetThreadCount(2);
        g_shared = 0;
        g_arrived = 0;
        g_helperRead = false;
    }
    void TearDown() override { pixelpool::SetThreadCount(0); }
};

TEST_F(Races, TwoBandsOfOneRunIncrementOnePlainCounter) {
    bool bothBegan[2] = {false, false};
    pixelpool::Run(2, [&](int band) {
        ++g_shared;  // the race
        g_arrived.fetch_add(1, std::memory_order_relaxed);
        bothBegan[band] = WaitUntil([] { return g_arrived.load(std::memory_order_relaxed) == 2; });
    });
    EXPECT_TRUE(bothBegan[0] && bothBegan[1]);
}

TEST_F(Races, ATimerHandlerWritesWhatABandOnAPixelThreadReads) {
    const std::thread::id gui = std::this_thread::get_id();
    bool helperCame = false;
    int seen = -1;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        // The handler's own band writes once the other thread's has read.
        pixelpool::Run(2, [&](int) {
            if (std::this_thread::get_id() == gui) {
                helperCame = WaitUntil([] { return g_helperRead.load(std::memory_order_relaxed); });
                g_shared = 1;  // the race
            } else {
                seen = g_shared;
                g_helperRead.store(true, std::memory_order_relaxed);
            }
        });
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(helperCame);
    EXPECT_EQ(seen, 0);
}

}  // namespace

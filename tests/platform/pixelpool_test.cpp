// The pixel threads: every task runs once, on more than one thread when
// there are several, and the thread count follows its setting.

#include "platform/pixelpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Restores the machine's thread count after each test.
class PixelPool : public ::testing::Test {
protected:
    // Zero asks for the machine's own count, as the last test checks against the count read at its
    // start, so each test leaves the setting as it found it.
    void TearDown() override { pixelpool::SetThreadCount(0); }
};

TEST_F(PixelPool, RunsEveryTaskOnceAndReturnsWhenAllHaveFinished) {
    for (int threads : {1, 2, 3, 8}) {
        pixelpool::SetThreadCount(threads);
        for (int count : {0, 1, 2, 7, 50}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " tasks");
            // Each task gets its own atomic counter because tasks may run at once on several
            // threads; a task run twice or never leaves a count other than 1, and the count of 0
            // checks that Run with no tasks still returns.
            std::vector<std::atomic<int>> runs(count);
            pixelpool::Run(count, [&](int k) { runs[k]++; });
            for (int k = 0; k < count; k++) EXPECT_EQ(runs[k].load(), 1) << "task " << k;
        }
    }
}

TEST_F(PixelPool, SeveralThreadsShareTheTasksAndOneThreadIsTheCallersOwn) {
    std::mutex mutex;
    std::set<std::thread::id> seen;
    const auto task = [&](int) {
        // The sleep keeps each task busy long enough for the other threads to take some of the 40
        // tasks, so more than one thread id is seen.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::lock_guard<std::mutex> lock(mutex);
        seen.insert(std::this_thread::get_id());
    };
    pixelpool::SetThreadCount(4);
    pixelpool::Run(40, task);
    EXPECT_GT(seen.size(), 1u);
    // At most four distinct threads, the caller's among them.
    EXPECT_LE(seen.size(), 4u);

    seen.clear();
    pixelpool::SetThreadCount(1);
    pixelpool::Run(10, task);
    // With one thread, every task runs on the calling thread itself and on no other.
    EXPECT_EQ(seen, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(PixelPool, TheCountFollowsItsSettingAndFallsBackToTheCores) {
    const int machine = pixelpool::ThreadCount();
    pixelpool::SetThreadCount(3);
    EXPECT_EQ(pixelpool::ThreadCount(), 3);
    pixelpool::SetThreadCount(0);
    EXPECT_EQ(pixelpool::ThreadCount(), machine);

    struct Case {
        const char* value;
        int expected;
    };
    // A leading space is accepted and 1024 is the largest accepted count; 1025, a sign, a
    // fraction, trailing letters, zero, empty or unset all give the fallback, 6 here.
    const Case cases[] = {{"1", 1},     {"4", 4},  {" 12", 12}, {"1024", 1024},
                          {nullptr, 6}, {"", 6},   {"0", 6},    {"-2", 6},
                          {"x", 6},     {"3x", 6}, {"1025", 6}, {"2.5", 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(pixelpool::CountFromSetting(c.value, 6), c.expected)
            << (c.value ? c.value : "unset");
    }
    // A fallback of 0 is not handed back as it is: the expected count is then 1.
    EXPECT_EQ(pixelpool::CountFromSetting(nullptr, 0), 1);
}

}  // namespace

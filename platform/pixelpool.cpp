#include "platform/pixelpool.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/tsan_p.h"

namespace pixelpool {

namespace {

using Task = std::function<void(int)>;

int g_chosenCount = 0;  // SetThreadCount's; 0: none

// The tasks under way: which comes next and how many are unfinished. One
// mutex guards it all, so that handing a task over also hands over what the
// GUI thread wrote before, and finishing one hands back what it drew.
class Work {
public:
    void Begin(int count, const Task& task) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_task = &task;
        m_next = 0;
        m_count = count;
        m_unfinished = count;
    }
    bool Take(int* index, const Task** task) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_task || m_next >= m_count) return false;
        *index = m_next++;
        *task = m_task;
        return true;
    }
    void Finish() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_unfinished == 0) m_done.notify_all();
    }
    void WaitUntilDone() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_unfinished == 0; });
        m_task = nullptr;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    const Task* m_task = nullptr;
    int m_next = 0, m_count = 0, m_unfinished = 0;
};

void RunTasks(Work& work) {
    int index;
    const Task* task;
    while (work.Take(&index, &task)) {
        (*task)(index);
        work.Finish();
    }
}

// Takes tasks until none is left. A helper started for one run may come
// late, when the run is over (it then finds nothing) or during the next one
// (it then helps there): either way it only takes what is handed out.
// Its end is handed to the pool's teardown inside QThreadPool::waitForDone,
// where the checker cannot see it; the release on the helper's own address
// tells it, and reaches only the thread that acquires that address after
// waitForDone (not the Work's mutex, which every run takes).
class Helper : public QRunnable {
public:
    explicit Helper(Work* work) : m_work(work) { setAutoDelete(false); }
    void run() override {
        RunTasks(*m_work);
        tsan::Release(this);
    }

private:
    Work* m_work;
};

// The toolkit's thread pool with one helper for each thread beside the
// calling one. The helpers are made before any of the pool's threads.
struct Pool {
    explicit Pool(int threadCount) : threadCount(threadCount) {
        threads.setMaxThreadCount(threadCount - 1);
        threads.setExpiryTimeout(-1);  // the threads wait for the next run
        for (int k = 1; k < threadCount; k++) helpers.push_back(std::make_unique<Helper>(&work));
    }
    ~Pool() {
        threads.waitForDone();
        for (const std::unique_ptr<Helper>& helper : helpers) tsan::Acquire(helper.get());
    }

    const int threadCount;
    QThreadPool threads;
    Work work;
    std::vector<std::unique_ptr<Helper>> helpers;
};

std::unique_ptr<Pool>& ThePool() {
    static std::unique_ptr<Pool> pool;
    return pool;
}

Pool& PoolOf(int threadCount) {
    std::unique_ptr<Pool>& pool = ThePool();
    if (!pool || pool->threadCount != threadCount) {
        pool.reset();
        pool = std::make_unique<Pool>(threadCount);
    }
    return *pool;
}

}  // namespace

int CountFromSetting(const char* value, int cores) {
    if (value) {
        char* end = nullptr;
        const long count = std::strtol(value, &end, 10);
        if (end != value && *end == '\0' && count >= 1 && count <= 1024) return int(count);
    }
    return std::max(1, cores);
}

int ThreadCount() {
    static const int defaultCount =
        CountFromSetting(std::getenv("ORVEL2_THREADS"), QThread::idealThreadCount());
    return g_chosenCount > 0 ? g_chosenCount : defaultCount;
}

void SetThreadCount(int count) { g_chosenCount = std::max(count, 0); }

void Run(int count, const Task& task) {
    const int threads = std::min(count, ThreadCount());
    if (threads <= 1) {
        for (int k = 0; k < count; k++) task(k);
        return;
    }
    Pool& pool = PoolOf(ThreadCount());
    pool.work.Begin(count, task);
    for (int k = 0; k < threads - 1; k++) pool.threads.start(pool.helpers[k].get());
    RunTasks(pool.work);
    pool.work.WaitUntilDone();
}

}  // namespace pixelpool

#pragma once
// The platform's pixel work spread over the toolkit's thread pool. Only
// pixels are drawn there: every message, handler and model stays on the GUI
// thread, which hands out the work and waits for all of it.

#include <functional>

namespace pixelpool {

// The threads that pixel work runs on, the calling thread among them: the
// whole number ORVEL2_THREADS holds (1 draws everything on the calling
// thread), or else one for each core of the machine.
int ThreadCount();

// The thread count that a value of ORVEL2_THREADS (or nullptr, unset)
// gives on a machine of `cores` cores: a whole number from 1 to 1024, or
// else the cores.
int CountFromSetting(const char* value, int cores);

// Sets the thread count from now on (tests and benchmarks run both ways);
// 0 goes back to what ORVEL2_THREADS or the machine says.
void SetThreadCount(int count);

// Runs task(0), task(1) … task(count − 1), each once, spread over the
// threads, and returns when all have finished. The tasks must not throw.
// Called from one thread at a time (the GUI thread).
void Run(int count, const std::function<void(int)>& task);

}  // namespace pixelpool

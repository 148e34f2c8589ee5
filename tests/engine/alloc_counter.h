#pragma once
// Replaces the global allocator of the test executable with one that counts
// allocations and can be told to fail one of them, so tests can show what an
// owner releases when an allocation raises std::bad_alloc.

namespace alloc_counter {

long Allocations();  // successful allocations so far
long Live();         // allocations not yet released

// The n-th allocation from now on (0 = the next) raises std::bad_alloc;
// a negative n disarms.
void FailAfter(long n);

}  // namespace alloc_counter

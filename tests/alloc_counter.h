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

// The array allocation (new T[n]) of exactly this many bytes after `skip`
// others of that size raises std::bad_alloc, wherever it comes from; 0
// bytes disarms. Array allocations of a given size pick out the program's
// own arrays among the toolkit's allocations.
void FailArrayOfSize(unsigned long bytes, long skip = 0);

// How many arrays of exactly this many bytes (below 4096) are allocated and
// not yet released.
long LiveArraysOfSize(unsigned long bytes);

}  // namespace alloc_counter

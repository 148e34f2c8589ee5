#pragma once
// One-dimensional array and the two value types stored in the engine's arrays.

#include <cassert>
#include <memory>

// A complex number. No constructor: elements of a new array hold whatever the
// allocation left until their owner writes them. Arithmetic is written out
// component by component where it is used.
struct Zespolona {
    double re;
    double im;
};

// An integer screen point; default (0, 0).
struct Punkt {
    int x;
    int y;
    Punkt(int x = 0, int y = 0) : x(x), y(y) {}
};

// A fixed number of elements in one owned allocation. Element access is
// unchecked. An allocation failure raises std::bad_alloc; nothing leaks.
template <class T>
class tab1 {
public:
    int _n;
    std::unique_ptr<T[]> _p;

    explicit tab1(int n) : _n(n), _p(new T[n]) { assert(_p); }

    T& at(int i) { return _p[i]; }
    const T& at(int i) const { return _p[i]; }

    tab1(const tab1&) = delete;
    tab1& operator=(const tab1&) = delete;
};

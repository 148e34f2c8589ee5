#pragma once
// Two-dimensional array of _n1 rows of _n2 elements, each row a separate
// allocation. Elements start uninitialised; access is unchecked.

#include <cassert>
#include <memory>

template <class T>
class tab2 {
public:
    int _n1;
    int _n2;
    std::unique_ptr<std::unique_ptr<T[]>[]> _p;

    // Allocates the row table, then each row in turn. If a row allocation
    // raises std::bad_alloc, the rows already made are released with the table.
    tab2(int n1, int n2) : _n1(n1), _n2(n2), _p(new std::unique_ptr<T[]>[n1]) {
        assert(_p);
        for (int i = 0; i < _n1; i++) {
            _p[i].reset(new T[_n2]);
            assert(_p[i]);
        }
    }

    // Releases rows 0 .. _n1 - 1 in turn, then the row table.
    ~tab2() {
        for (int i = 0; i < _n1; i++) _p[i].reset();
    }

    T& at(int i, int j) { return _p[i][j]; }
    const T& at(int i, int j) const { return _p[i][j]; }

    tab2(const tab2&) = delete;
    tab2& operator=(const tab2&) = delete;
};

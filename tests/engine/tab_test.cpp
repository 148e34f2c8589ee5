/*
 * Checks the engine's one- and two-dimensional arrays and Punkt through what can be observed:
 * default values, writes, the number of allocations counted by the alloc_counter hooks, zero
 * extents, and what is released after an injected allocation failure. Each test reads
 * Allocations() or Live() before it acts and compares afterwards, so only its own allocations are
 * measured.
 */
#include <gtest/gtest.h>

#include <cassert>
#include <new>

#include "engine/tab1.h"
#include "engine/tab2.h"
#include "tests/alloc_counter.h"

TEST(Punkt, DefaultsToOrigin) {
    const Punkt p;
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    const Punkt q(3, -4);
    EXPECT_EQ(q.x, 3);
    EXPECT_EQ(q.y, -4);
}

// The arrays assert their allocations; the assertions stay in every build
// type and name the expression, the file and the line.
TEST(AssertionDeathTest, ReportsExpressionFileAndLine) {
    const int* rows = nullptr;
    // EXPECT_DEATH runs the statement in a child process; the pattern requires this file's name, a
    // line number and the quoted expression in the assert message.
    EXPECT_DEATH(assert(rows), "tab_test\\.cpp:[0-9]+: .*Assertion `rows' failed");
}

TEST(Tab1, PointsStartAtOriginAndKeepWrites) {
    tab1<Punkt> row(49);
    EXPECT_EQ(row._n, 49);
    for (int i = 0; i < row._n; i++) {
        EXPECT_EQ(row.at(i).x, 0);
        EXPECT_EQ(row.at(i).y, 0);
    }
    row.at(7) = Punkt(5, 6);
    EXPECT_EQ(row.at(7).x, 5);
    EXPECT_EQ(row.at(6).x, 0);
    EXPECT_EQ(row.at(8).y, 0);
}

TEST(Tab2, AllocatesTableAndEachRow) {
    const long before = alloc_counter::Allocations();
    tab2<short> grid(5, 7);
    // A 5 × 7 table takes one allocation for the table of rows and one for each row, 5 + 1 = 6,
    // whatever the element type.
    EXPECT_EQ(alloc_counter::Allocations() - before, 5 + 1);
    EXPECT_EQ(grid._n1, 5);
    EXPECT_EQ(grid._n2, 7);
}

TEST(Tab2, WriteChangesOnlyThatElement) {
    tab2<int> grid(4, 3);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 3; j++) grid.at(i, j) = 10 * i + j;
    grid.at(2, 1) = -1;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 3; j++) EXPECT_EQ(grid.at(i, j), (i == 2 && j == 1) ? -1 : 10 * i + j);
}

TEST(Tab2, ZeroExtentsConstructAndRelease) {
    const long live = alloc_counter::Live();
    {
        // Zero rows, rows of length zero and an empty one-dimensional array must all construct;
        // Live() being unchanged afterwards shows their destructors release whatever they took.
        tab2<Zespolona> noRows(0, 5);
        tab2<Zespolona> emptyRows(3, 0);
        tab1<Punkt> noPoints(0);
        EXPECT_EQ(noRows._n1, 0);
        EXPECT_EQ(emptyRows._n2, 0);
    }
    EXPECT_EQ(alloc_counter::Live(), live);
}

// Every allocation of a 6-row array in turn fails; whatever was allocated
// before it is released again.
TEST(Tab2, FailedAllocationReleasesWhatItHeld) {
    // A 6-row table makes 6 + 1 = 7 allocations, so failing from 0 to 6 makes each of them fail
    // once.
    for (long failing = 0; failing <= 6; failing++) {
        const long live = alloc_counter::Live();
        alloc_counter::FailAfter(failing);
        EXPECT_THROW((tab2<Zespolona>(6, 10)), std::bad_alloc) << "allocation " << failing;
        // Injection is switched off before Live() is read, so the check and the later tests
        // allocate normally.
        alloc_counter::FailAfter(-1);
        EXPECT_EQ(alloc_counter::Live(), live) << "allocation " << failing;
    }
}

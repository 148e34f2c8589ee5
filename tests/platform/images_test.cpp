// Icons from the resource tables.
#include <gtest/gtest.h>

#include "platform/images_p.h"
#include "platform/resources.h"

namespace {

const char* const dot[] = {"1 1 1 1", ". c #FF0000", "."};
const ResourceTable resources = {{}, {}, {}, {}, {}, {{920, {dot}}}};

// A window's icon is loaded once: each new icon would add its own pixmaps
// to Qt's pixmap cache, so that every window opened would leave memory
// behind.
TEST(Images, AnIconIsLoadedOnceForEveryWindowThatShowsIt) {
    AfxAddResources(resources);
    const QIcon first = AfxLoadIcon(920);
    const QIcon again = AfxLoadIcon(920);
    AfxRemoveResources(resources);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    EXPECT_TRUE(AfxLoadIcon(920).isNull());  // gone with its table
}

}  // namespace

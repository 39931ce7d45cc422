#include "core/Alphabete.h"

#include <gtest/gtest.h>

using namespace borkan;

TEST(Alphabete, StandardPositions)
{
    EXPECT_EQ(ZeichenPosition(StandardAlphabet, 'A'), 1);
    EXPECT_EQ(ZeichenPosition(StandardAlphabet, 'Z'), 26);
    EXPECT_EQ(ZeichenPosition(StandardAlphabet, 'a'), 0);
}

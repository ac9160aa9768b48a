/*
 * Checks that ZOVAV_SOURCE_DIR points at a directory holding CMakeLists.txt.
 */
#include <gtest/gtest.h>
#include <filesystem>

TEST(Skeleton, SourceTreeIsKnown)
{
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZOVAV_SOURCE_DIR) / "CMakeLists.txt"));
}

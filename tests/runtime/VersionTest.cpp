#include <gtest/gtest.h>

#include <string>

#include "runtime/vxVersion.h"

// The project() line reaches the library and its header through one configured file.
TEST(Version, TheLibraryAndItsHeaderTellTheProjectVersion) {
  EXPECT_STREQ(vx::Version(), VX_PROJECT_VERSION);
  EXPECT_EQ(std::to_string(VX_VERSION_MAJOR) + "." + std::to_string(VX_VERSION_MINOR) + "." +
                std::to_string(VX_VERSION_PATCH),
            VX_VERSION);
}

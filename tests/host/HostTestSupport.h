#pragma once
// What the host tests share: the packages' paths, a temporary project folder
// and a check that no form outlives a test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/ui/Forms.h"

namespace vx::testing {

inline std::string PackagePath(const std::string& name) { return std::string(VX_PACKAGE_DIR) + "/" + name; }
inline std::string TestPackagePath(const std::string& name) { return std::string(VX_TEST_PACKAGE_DIR) + "/" + name; }

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder for every test, removed afterwards.
class ProjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("vxide-test-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    EXPECT_EQ(vcl::Screen->FormCount(), 0) << "a form outlived the test";
  }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  std::filesystem::path folder;
};

}  // namespace vx::testing

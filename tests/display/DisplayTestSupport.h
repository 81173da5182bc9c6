#pragma once
// What the display tests share: golden pictures and running programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/display/Framebuffer.h"

namespace vcl::testing {

// Compares a picture with tests/display/golden/NAME.png. Tolerance is the
// largest difference allowed in any colour channel (anti-aliased text only).
// With VX_UPDATE_GOLDEN=1 in the environment the golden file is written
// instead; on a mismatch the picture is kept beside the test binary as
// NAME.actual.png for a look.
::testing::AssertionResult MatchesGolden(const TFramebuffer& Picture, const std::string& Name, int Tolerance = 0);

// The same for the text of a form in terminal cells (`shot NAME.txt`), against
// tests/display/golden/NAME.txt; a mismatch shows both texts.
::testing::AssertionResult MatchesGoldenCells(const std::string& Cells, const std::string& Name);

// A fresh directory under the system's temporary one, removed with the object.
class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  const std::filesystem::path& Path() const { return FPath; }

private:
  std::filesystem::path FPath;
};

// Runs a command through the shell; its exit code.
int RunCommand(const std::string& Command);

}  // namespace vcl::testing

/*
 * Supplies the helpers shared by the display tests: comparison of pictures and terminal text
 * against golden files, a temporary directory and a shell command runner. Both golden comparisons
 * first read VX_UPDATE_GOLDEN. When it is "1" they write the golden file and succeed, and
 * otherwise they read the file and compare. TTempDir ties a directory's life to the object.
 */
#include "tests/display/DisplayTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/display/Png.h"

namespace vcl::testing {

::testing::AssertionResult MatchesGolden(const TFramebuffer& Picture, const std::string& Name, int Tolerance) {
  std::filesystem::path golden = std::filesystem::path(VX_GOLDEN_DIR) / (Name + ".png");
  const char* update = std::getenv("VX_UPDATE_GOLDEN");
  // Only the exact text "1" switches to writing; any other value, or none, compares as usual.
  // Updating always reports success.
  if (update && std::string(update) == "1") {
    WritePng(Picture, golden.string());
    return ::testing::AssertionSuccess() << "updated " << golden;
  }
  // A missing golden file fails here, before ReadPng is asked to open it.
  if (!std::filesystem::exists(golden)) return ::testing::AssertionFailure() << "no golden picture " << golden;
  TFramebuffer expected = ReadPng(golden.string());
  // fail writes the drawn picture as Name.actual.png, relative to the current working directory,
  // and the message gives its absolute path.
  auto fail = [&](const std::string& why) {
    std::string actual = Name + ".actual.png";
    WritePng(Picture, actual);
    return ::testing::AssertionFailure() << Name << ": " << why << "; the picture drawn is in "
                                         << std::filesystem::absolute(actual);
  };
  // Sizes are compared first, since the pixel loop reads expected at every coordinate of Picture.
  if (expected.Width() != Picture.Width() || expected.Height() != Picture.Height()) {
    std::ostringstream why;
    why << "size " << Picture.Width() << "x" << Picture.Height() << ", expected " << expected.Width() << "x"
        << expected.Height();
    return fail(why.str());
  }
  int differing = 0;
  TPoint first{-1, -1};
  for (int y = 0; y < Picture.Height(); ++y)
    for (int x = 0; x < Picture.Width(); ++x) {
      // Each pixel is compared one byte at a time over its three low bytes, and worst is the
      // largest byte difference. Example: 0x102030 against 0x122E30 gives 2, 14 and 0, so worst is
      // 14 and the pixel passes only with Tolerance 14 or more.
      TPixel a = Picture.At(x, y), b = expected.At(x, y);
      int worst = 0;
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
      if (worst <= Tolerance) continue;
      // The post-increment is zero only for the first differing pixel, so first holds the earliest
      // in row-by-row order while every later one is just counted.
      if (differing++ == 0) first = {x, y};
    }
  if (differing == 0) return ::testing::AssertionSuccess();
  std::ostringstream why;
  why << differing << " pixels differ, the first at (" << first.X << ", " << first.Y << ")";
  return fail(why.str());
}

::testing::AssertionResult MatchesGoldenCells(const std::string& Cells, const std::string& Name) {
  std::filesystem::path golden = std::filesystem::path(VX_GOLDEN_DIR) / (Name + ".txt");
  const char* update = std::getenv("VX_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    // Binary mode keeps the text byte for byte, with no line-ending translation.
    std::ofstream(golden, std::ios::binary) << Cells;
    return ::testing::AssertionSuccess() << "updated " << golden;
  }
  std::ifstream file(golden, std::ios::binary);
  if (!file) return ::testing::AssertionFailure() << "no golden cells " << golden;
  // The whole file is read and compared exactly, with no tolerance, unlike pictures.
  std::string expected((std::istreambuf_iterator<char>(file)), {});
  if (expected == Cells) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Name << ": the cells shown\n" << Cells << "differ from " << golden << "\n"
                                       << expected;
}

TTempDir::TTempDir() {
  std::random_device random;
  FPath = std::filesystem::temp_directory_path() / ("vx-display-" + std::to_string(random()));
  std::filesystem::create_directories(FPath);
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(FPath, ignored);
}

int RunCommand(const std::string& Command) {
  int status = std::system(Command.c_str());
  // A shell ended by a signal is not a normal exit, so it reports -1 instead of an exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vcl::testing

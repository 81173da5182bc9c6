// The findings of a build: the errors of its output at a file and line.
#include <gtest/gtest.h>

#include "host/ProjectBuild.h"

namespace vx {
namespace {

// Only errors located at a file and line become findings. The warning, the In member function
// context, the build progress and make's summary are all dropped, and the repeated Unit1.cpp:12
// error is reported only once.
TEST(BuildFindings, TakeTheErrorsAtAFileAndLineAndNothingElse) {
  const std::string output =
      "[ 25%] Building CXX object CMakeFiles/app.dir/Unit1.cpp.o\n"
      "/work/app/Unit1.cpp:12:14: error: expected primary-expression before ';' token\n"
      "/work/app/Unit1.cpp: In member function 'void TvxWizard1::Go()':\n"
      "/work/app/Unit1.cpp:9:3: warning: unused variable 'x' [-Wunused-variable]\n"
      "/work/app/Unit1.cpp:12:14: error: expected primary-expression before ';' token\n"
      "/usr/include/c++/12/vector:5: fatal error: nothing.h: No such file or directory\n"
      "/usr/bin/ld: /work/app/main.cpp:7: undefined reference to `TvxWizard1::Go()'\n"
      "/work/app/Unit1.dfm:4: Unknown property 'Captoin' of TButton\n"
      "CMake Error at CMakeLists.txt:14 (find_package):\n"
      "\n"
      "  Could not find a package configuration file provided by \"vx\"\n"
      "gmake[2]: *** [CMakeFiles/app.dir/build.make:76: CMakeFiles/app.dir/Unit1.cpp.o] Error 1\n";
  std::vector<std::string> texts;
  for (const TBuildFinding& finding : BuildFindings(output, "/work/app")) texts.push_back(finding.Text());
  // Paths under /work/app become relative and lose their column, while a path outside keeps its
  // full form. The linker's prefix is cut off, and the CMake error takes its message from the
  // indented line after the blank one.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Unit1.cpp:12: error: expected primary-expression before ';' token",
                       "/usr/include/c++/12/vector:5: fatal error: nothing.h: No such file or directory",
                       "main.cpp:7: undefined reference to `TvxWizard1::Go()'",
                       "Unit1.dfm:4: Unknown property 'Captoin' of TButton",
                       "CMakeLists.txt:14: CMake error: Could not find a package configuration file provided by \"vx\"",
                   }));
}

}  // namespace
}  // namespace vx

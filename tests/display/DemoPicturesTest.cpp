// The forms of the demo, of the setup example and of the framework, pictured
// by the programs themselves (`shot` in a scripted run, render-forms), against
// golden pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/display/Png.h"
#include "tests/display/DisplayTestSupport.h"

namespace vcl {
namespace {

using testing::MatchesGolden;
using testing::MatchesGoldenCells;
using testing::RunCommand;
using testing::TTempDir;

TEST(DemoPictures, EveryFormOfTheDemoLooksAsDesigned) {
  TTempDir dir;
  // VX_DEMO_PROGRAM and VX_DEMO_PICTURES join the literals around them, so they must expand to
  // string literals. The program runs in the temporary directory, so its shots land there, and it
  // must exit with 0.
  ASSERT_EQ(RunCommand("cd " + dir.Path().string() + " && " VX_DEMO_PROGRAM " --script " VX_DEMO_PICTURES " >transcript.txt"), 0);
  // The names are both the PNG files the script writes and the names of the golden pictures they
  // are checked against.
  for (const char* name : {"demo-main", "demo-wizard-start", "demo-wizard-validate", "demo-wizard-next-page",
                           "demo-wizard-back-page", "setup-wizard-welcome", "setup-wizard-required",
                           "setup-wizard-help", "setup-wizard-finish", "setup-wizard-progress"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(MatchesGolden(ReadPng((dir.Path() / (std::string(name) + ".png")).string()), name));
  }
}

TEST(DemoPictures, TheSecondWizardOfTheDemoShowsInCellsAsInTheWindow) {
  TTempDir dir;
  ASSERT_EQ(RunCommand("cd " + dir.Path().string() + " && " VX_DEMO_PROGRAM " --script " VX_DEMO_CELLS " >transcript.txt"), 0);
  for (const char* name : {"setup-wizard-welcome", "setup-wizard-required", "setup-wizard-help", "setup-wizard-finish",
                           "setup-wizard-progress"}) {
    SCOPED_TRACE(name);
    // The file is read whole, in binary mode, so line ends and multibyte cell characters reach the
    // comparison unchanged.
    std::ifstream file(dir.Path() / (std::string(name) + ".txt"), std::ios::binary);
    EXPECT_TRUE(MatchesGoldenCells(std::string((std::istreambuf_iterator<char>(file)), {}), name));
  }
}

TEST(DemoPictures, EveryPageOfTheSetupExampleLooksAsDesigned) {
  TTempDir dir;
  // The setup example writes its own set of four page pictures the same way.
  ASSERT_EQ(RunCommand("cd " + dir.Path().string() + " && " VX_SETUP_PROGRAM " --script " VX_SETUP_PICTURES
                       " >transcript.txt"),
            0);
  for (const char* name : {"setup-licence", "setup-options", "setup-installing", "setup-done"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(MatchesGolden(ReadPng((dir.Path() / (std::string(name) + ".png")).string()), name));
  }
}

// VX_SCALE=2 doubles the pictures, with text drawn in fonts of twice the
// size; a script still points in the forms' own coordinates.
TEST(DemoPictures, TheWizardAtTwiceTheDensity) {
  TTempDir dir;
  // The script clicks at 162, 36 in the form's own coordinates, which VX_SCALE=2 must not change,
  // and then takes the shot.
  std::ofstream(dir.Path() / "steps.script") << "click @162,36\nshot demo-wizard-start.png\n";
  ASSERT_EQ(RunCommand("cd " + dir.Path().string() + " && VX_SCALE=2 " VX_DEMO_PROGRAM
                       " --script steps.script >transcript.txt"),
            0);
  EXPECT_TRUE(MatchesGolden(ReadPng((dir.Path() / "demo-wizard-start.png").string()), "demo-wizard-start-2x"));
}

TEST(DemoPictures, ABadScaleStopsTheProgramWithTheReason) {
  TTempDir dir;
  std::ofstream(dir.Path() / "steps.script") << "shot main.png\n";
  // An exit status of 1 is expected, with the reason on standard error, which goes to errors.txt.
  EXPECT_EQ(RunCommand("cd " + dir.Path().string() + " && VX_SCALE=2x " VX_DEMO_PROGRAM
                       " --script steps.script >transcript.txt 2>errors.txt"),
            1);
  std::ifstream errors(dir.Path() / "errors.txt");
  std::string all((std::istreambuf_iterator<char>(errors)), {});
  EXPECT_NE(all.find("VX_SCALE must be a number from 1 to 4, such as 1, 1.25, 1.5 or 2; '2x' is not"), std::string::npos)
      << all;
  // The program stops before the script runs, so the shot is never written.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "main.png"));
}

TEST(DemoPictures, TheBaseWizardFormWithAPage) {
  TTempDir dir;
  std::string file = (dir.Path() / "wizard.png").string();
  // render-forms is given the form's name and the file to write.
  ASSERT_EQ(RunCommand(VX_RENDER_FORMS " wizard " + file), 0);
  EXPECT_TRUE(MatchesGolden(ReadPng(file), "wizard"));
}

TEST(DemoPictures, AShotWithoutADisplayThatDrawsStopsTheScriptWithTheReason) {
  TTempDir dir;
  std::ofstream(dir.Path() / "steps.script") << "shot main.png\n";
  EXPECT_EQ(RunCommand("cd " + dir.Path().string() + " && " VX_DEMO_PROGRAM
                " --display none --script steps.script >transcript.txt 2>/dev/null"),
            1);
  std::ifstream transcript(dir.Path() / "transcript.txt");
  std::string all((std::istreambuf_iterator<char>(transcript)), {});
  EXPECT_NE(all.find("! line 1: shot main.png: Cannot save main.png: no display that draws is attached"),
            std::string::npos)
      << all;
}

}  // namespace
}  // namespace vcl

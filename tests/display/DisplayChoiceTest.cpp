/*
 * Checks how a display is chosen by name and what each choice gives. It covers the order of the
 * display names and the error an unknown name raises. It also checks that the window display
 * refuses to start without DISPLAY, that a scripted run pictures a form offscreen into a PNG file,
 * and that PNG files round-trip.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/display/Png.h"
#include "platform/ui/Display.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/ui/UiTestSupport.h"

namespace vcl {
namespace {

TEST(DisplayChoice, TheWindowComesFirstAndOffscreenLast) {
  std::vector<std::string> names = DisplayBackendNames();
  // at gives a name's index, or names.size() when find returns end, so the two ASSERT_LT lines
  // prove both names are present before their order is compared.
  auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  ASSERT_LT(at("x11"), static_cast<long>(names.size()));
  ASSERT_LT(at("offscreen"), static_cast<long>(names.size()));
  EXPECT_LT(at("x11"), at("offscreen"));
}

TEST(DisplayChoice, AnUnknownNameListsTheKnownDisplays) {
  try {
    CreateDisplay("vga", false);
    FAIL() << "no exception";
  } catch (const EInvalidOperation& e) {
    // The message is matched with find rather than equality, so more known names after "x11" keep
    // the test passing.
    EXPECT_NE(e.Message().find("Unknown display 'vga'; known displays: none, x11"), std::string::npos) << e.Message();
  }
}

TEST(DisplayChoice, TheWindowIsNotAvailableWithoutAnXServer) {
  // getenv returns null when DISPLAY is unset, so saved is then empty and DISPLAY is left unset
  // afterwards.
  std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  EXPECT_THROW(CreateDisplay("x11", false), EInvalidOperation);
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

class ScriptedRun : public testing::UiTest {};

TEST_F(ScriptedRun, PicturesFormsOffscreenByDefault) {
  testing::TTempDir dir;
  // An empty name with the second argument true must give the offscreen display, and the PNG it
  // writes has the form's own 200x100 size.
  std::unique_ptr<IDisplay> display = CreateDisplay("", true);
  TForm form(nullptr);
  form.SetBorderStyle(bsDialog);
  form.SetBounds(0, 0, 200, 100);
  std::string file = (dir.Path() / "form.png").string();
  display->SaveShot(form, file);
  TFramebuffer picture = ReadPng(file);
  EXPECT_EQ(picture.Width(), 200);
  EXPECT_EQ(picture.Height(), 100);
}

TEST(Png, ReadsBackWhatItWrites) {
  testing::TTempDir dir;
  // A 7x3 picture in one colour with one pixel changed at column 4 of row 1, so equality proves
  // each pixel's place survives, not only a uniform fill.
  TFramebuffer picture(7, 3, 0x123456);
  picture.Row(1)[4] = 0xFF0000;
  std::string file = (dir.Path() / "p.png").string();
  WritePng(picture, file);
  EXPECT_EQ(ReadPng(file), picture);
  // The "missing" directory is never created, so writing fails; reading a file that does not exist
  // fails too, and both raise EInvalidOperation.
  EXPECT_THROW(WritePng(picture, (dir.Path() / "missing" / "p.png").string()), EInvalidOperation);
  EXPECT_THROW(ReadPng(file + ".none"), EInvalidOperation);
}

}  // namespace
}  // namespace vcl

// vxide design in a real window: an X server (Xvfb in CI, started by
// tools/run-tests), input through XTest. A double click, a click in the
// navigator, a right click's verb, Delete and the save question, as a person
// makes them; the saved form tells what happened.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "expert/vxWizardText.h"
#include "host/Project.h"

// Last: Xlib's macros clash with the platform's names.
#include <X11/keysym.h>

#include "tests/display/X11Driver.h"

namespace vx::testing {
namespace {

using namespace std::chrono_literals;
using namespace vcl::xtest;

class X11Design : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !(display = OpenDisplay()))
      GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
    if (!HasXTest(display)) GTEST_SKIP() << "the X server has no XTest";
    folder = std::filesystem::temp_directory_path() / ("vx-x11-design-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TProject project(folder);
    TvxWizardText text = MakeWizardText("Unit1", "vxWizard1", 3, "vxWizardPage%d");
    project.AddModule({"Unit1", "vxWizard1", "TvxWizard", true}, text.UnitText, text.FormText);
  }

  // Starts vxide on the project with the command given (none for its main window).
  void Start(std::vector<std::string> Command = {}) {
    std::vector<std::string> args{VX_VXIDE, "--project", folder.string(), "--display", "x11"};
    args.insert(args.end(), Command.begin(), Command.end());
    vxide.emplace(std::move(args));
    ASSERT_TRUE(vxide->Started());
  }

  void TearDown() override {
    vxide.reset();
    if (display) XCloseDisplay(display);
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // A shown top-level window of that title whose width passes Fits.
  template <class F>
  Window WaitFor(const std::string& title, F Fits) {
    Window w = 0;
    auto matches = [&](Window candidate, const XWindowAttributes& attributes) {
      return TitleOf(display, candidate) == title && Fits(attributes.width);
    };
    EXPECT_TRUE(Eventually([&] { return (w = FindTopLevel(display, matches)) != 0; })) << "no window \"" << title << "\"";
    return w;
  }

  void Press(Window w, int x, int y, unsigned button, int times = 1) { FakeClick(display, w, x, y, button, times); }
  // Lets the program take what was sent before the next step depends on it.
  void Settle() {
    XSync(display, False);
    std::this_thread::sleep_for(300ms);
  }
  void Key(KeySym sym) { FakeKey(display, sym); }

  Display* display = nullptr;
  std::optional<vcl::xtest::TProgram> vxide;
  std::filesystem::path folder;
};

TEST_F(X11Design, DoubleClickRightClickDeleteAndSaveAsAPersonDoes) {
  Start({"design", "vxWizard1"});
  auto wide = [](int width) { return width > 300; };
  auto narrow = [](int width) { return width < 200; };
  Window form = WaitFor("vxWizard1", wide);
  ASSERT_NE(form, 0u);

  // A double click on the page list's icon opens its navigator.
  Press(form, 12, 12, Button1, 2);
  Window navigator = WaitFor("vxWizard1", narrow);
  ASSERT_NE(navigator, 0u);

  // The navigator's second line brings vxWizardPage2 to the front; its
  // "&Back page" brings vxWizardPage1; a click selects it and Delete deletes it.
  Press(navigator, 30, 4 + 13 + 6, Button1);
  Settle();
  Press(form, 200, 100, Button3);
  Settle();
  Window root, child_;
  int rootX, rootY, x, y;
  unsigned mask;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child_, &rootX, &rootY, &x, &y, &mask);
  XTestFakeMotionEvent(display, -1, rootX + 30, rootY + 3 + 17 + 8, 0);  // the menu's second item
  XTestFakeButtonEvent(display, Button1, True, 0);
  XTestFakeButtonEvent(display, Button1, False, 0);
  Settle();
  Press(form, 200, 100, Button1);
  Settle();
  Key(XK_Delete);
  Settle();

  // Closing asks to save; Enter answers Yes.
  CloseFromTheWindowManager(display, form);
  ASSERT_NE(WaitFor("vxide", [](int) { return true; }), 0u) << "the save question";
  Key(XK_Return);
  ASSERT_EQ(vxide->WaitForExit(), 0);
  std::ifstream in(folder / "Unit1.dfm");
  const std::string saved{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(saved.find("object vxWizardPage1:"), std::string::npos) << saved;
  EXPECT_NE(saved.find("object vxWizardPage2:"), std::string::npos) << saved;
  EXPECT_NE(saved.find("object vxWizardPage3:"), std::string::npos) << saved;
}

TEST_F(X11Design, TheMainWindowsMenuBarTakesTheKeyboard) {
  Start();
  Window main = WaitFor("vxide - " + folder.filename().string(), [](int) { return true; });
  ASSERT_NE(main, 0u);
  Press(main, 200, 120, Button1);  // the units list: the window has the keyboard
  Settle();
  // F10 selects File, Down opens it, Enter chooses New..., its first item.
  for (KeySym key : {XK_F10, XK_Down, XK_Return}) Key(key);
  Window items = WaitFor("New Items", [](int) { return true; });
  ASSERT_NE(items, 0u);
  Key(XK_Escape);
  Settle();
  CloseFromTheWindowManager(display, main);
  EXPECT_EQ(vxide->WaitForExit(), 0);
}

}  // namespace
}  // namespace vx::testing

// vxide design in a real window: an X server (Xvfb in CI, started by
// tools/run-tests), input through XTest. A double click, a click in the
// navigator, a right click's verb, Delete and the save question, as a person
// makes them; the saved form tells what happened.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "expert/vxWizardText.h"
#include "host/Project.h"

// Last: Xlib's macros clash with the platform's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vx::testing {
namespace {

using namespace std::chrono_literals;

template <class F>
bool Eventually(F Ready) {
  for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
    if (Ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return Ready();
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::string TitleOf(Display* display, Window w) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display, w, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

class X11Design : public ::testing::Test {
protected:
  void SetUp() override {
    XSetErrorHandler(IgnoreXError);
    if (!std::getenv("DISPLAY") || !(display = XOpenDisplay(nullptr)))
      GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) GTEST_SKIP() << "the X server has no XTest";
    folder = std::filesystem::temp_directory_path() / ("vx-x11-design-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TProject project(folder);
    TvxWizardText text = MakeWizardText("Unit1", "vxWizard1", 3, "vxWizardPage%d");
    project.AddModule({"Unit1", "vxWizard1", "TvxWizard", true}, text.UnitText, text.FormText);
  }

  // Starts vxide on the project with the command given (none for its main window).
  void Start(const char* Command = nullptr, const char* Form = nullptr) {
    child = fork();
    if (child == 0) {
      const std::string project = folder.string();
      execl(VX_VXIDE, "vxide", "--project", project.c_str(), "--display", "x11", Command, Form,
            static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(child, 0);
  }

  void TearDown() override {
    if (child > 0 && !exitCode) {
      kill(child, SIGTERM);
      waitpid(child, nullptr, 0);
    }
    if (display) XCloseDisplay(display);
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // A shown top-level window of that title whose width passes Fits; 0 when none.
  template <class F>
  Window Find(const std::string& title, F Fits) {
    Window root, parent, *children = nullptr, found = 0;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
          TitleOf(display, children[i]) == title && Fits(attributes.width))
        found = children[i];
    }
    if (children) XFree(children);
    return found;
  }
  template <class F>
  Window WaitFor(const std::string& title, F Fits) {
    Window w = 0;
    EXPECT_TRUE(Eventually([&] { return (w = Find(title, Fits)) != 0; })) << "no window \"" << title << "\"";
    return w;
  }

  void Press(Window w, int x, int y, unsigned button, int times = 1) {
    int rx, ry;
    Window ignored;
    XTranslateCoordinates(display, w, DefaultRootWindow(display), x, y, &rx, &ry, &ignored);
    XTestFakeMotionEvent(display, -1, rx, ry, 0);
    for (int i = 0; i < times; ++i) {
      XTestFakeButtonEvent(display, button, True, 0);
      XTestFakeButtonEvent(display, button, False, 0);
    }
    XFlush(display);
  }
  // Lets the program take what was sent before the next step depends on it.
  void Settle() {
    XSync(display, False);
    std::this_thread::sleep_for(300ms);
  }
  void CloseFromTheWindowManager(Window w) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, w, False, NoEventMask, &close);
    XFlush(display);
  }
  std::optional<int> WaitForExit() {
    Eventually([&] {
      int status;
      if (waitpid(child, &status, WNOHANG) == child) exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return exitCode.has_value();
    });
    return exitCode;
  }
  void Key(KeySym sym) {
    KeyCode key = XKeysymToKeycode(display, sym);
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    XFlush(display);
  }

  Display* display = nullptr;
  pid_t child = -1;
  std::optional<int> exitCode;
  std::filesystem::path folder;
};

TEST_F(X11Design, DoubleClickRightClickDeleteAndSaveAsAPersonDoes) {
  Start("design", "vxWizard1");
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
  CloseFromTheWindowManager(form);
  ASSERT_NE(WaitFor("vxide", [](int) { return true; }), 0u) << "the save question";
  Key(XK_Return);
  ASSERT_EQ(WaitForExit(), 0);
  std::ifstream in(folder / "Unit1.dfm");
  const std::string saved{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(saved.find("object vxWizardPage1:"), std::string::npos) << saved;
  EXPECT_NE(saved.find("object vxWizardPage2:"), std::string::npos) << saved;
  EXPECT_NE(saved.find("object vxWizardPage3:"), std::string::npos) << saved;
}

TEST_F(X11Design, TheMainWindowsFileButtonDropsItsMenuDown) {
  Start();
  Window main = WaitFor("vxide - " + folder.filename().string(), [](int) { return true; });
  ASSERT_NE(main, 0u);
  Press(main, 30, 12, Button1);  // File, on the menu bar
  Settle();
  // New..., the menu's first item, just below the button.
  Press(main, 4 + 30, 3 + 24 + 3 + 8, Button1);
  Window items = WaitFor("New Items", [](int) { return true; });
  ASSERT_NE(items, 0u);
  Key(XK_Escape);
  Settle();
  CloseFromTheWindowManager(main);
  EXPECT_EQ(WaitForExit(), 0);
}

}  // namespace
}  // namespace vx::testing

// The demo in a real window: an X server (Xvfb in CI, started by
// tools/run-tests), input through XTest, pictures through XGetImage.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/display/Png.h"
#include "platform/ui/Application.h"
#include "platform/ui/Script.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/ui/UiTestSupport.h"

// Last: Xlib's macros clash with the platform's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vcl {
namespace {

using namespace std::chrono_literals;

// Waits up to a few seconds for Ready to hold.
template <class F>
bool Eventually(F Ready) {
  for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
    if (Ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return Ready();
}

class X11Demo : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !(display = XOpenDisplay(nullptr)))
      GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) GTEST_SKIP() << "the X server has no XTest";
    child = fork();
    if (child == 0) {
      execl(VX_DEMO_PROGRAM, "vxWizardsDemo", "--display", "x11", static_cast<char*>(nullptr));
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
  }

  std::string Title(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, w, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success && data) {
      title.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    return title;
  }

  // The shown top-level window of that title.
  std::optional<Window> FindWindow(const std::string& title) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
          Title(children[i]) == title)
        found = children[i];
    }
    if (children) XFree(children);
    return found;
  }

  Window WaitForWindow(const std::string& title) {
    std::optional<Window> w;
    EXPECT_TRUE(Eventually([&] { return (w = FindWindow(title)).has_value(); })) << "no window \"" << title << "\"";
    return w.value_or(0);
  }

  TFramebuffer Grab(Window w) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, w, &attributes);
    XImage* image = XGetImage(display, w, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    TFramebuffer picture(attributes.width, attributes.height);
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) picture.Row(y)[x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return picture;
  }

  // The window shows the client area of the form's golden picture (its frame is the window manager's).
  void ExpectShowsGolden(Window w, const std::string& golden, TRect frame) {
    TFramebuffer expected = ReadPng(std::string(VX_GOLDEN_DIR) + "/" + golden + ".png");
    expected = expected.Crop({frame.Left, frame.Top, expected.Width() - frame.Right, expected.Height() - frame.Bottom});
    EXPECT_TRUE(Eventually([&] { return Grab(w) == expected; })) << "the window does not show " << golden;
  }

  void PointAt(Window w, int x, int y) {
    int rx, ry;
    Window ignored;
    XTranslateCoordinates(display, w, DefaultRootWindow(display), x, y, &rx, &ry, &ignored);
    XTestFakeMotionEvent(display, -1, rx, ry, 0);
  }

  void Click(Window w, int x, int y) {
    PointAt(w, x, y);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
  }

  void Key(KeySym sym, KeySym modifier = NoSymbol) {
    KeyCode mod = modifier ? XKeysymToKeycode(display, modifier) : 0;
    KeyCode key = XKeysymToKeycode(display, sym);
    if (mod) XTestFakeKeyEvent(display, mod, True, 0);
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    if (mod) XTestFakeKeyEvent(display, mod, False, 0);
    XFlush(display);
  }

  void CloseFromTheWindowManager(Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, w, False, NoEventMask, &event);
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

  Display* display = nullptr;
  pid_t child = -1;
  std::optional<int> exitCode;
};

TEST_F(X11Demo, ClicksAndTypesThroughTheWizard) {
  constexpr TRect kDialogFrame{3, 22, 3, 3};
  Window main = WaitForWindow("Vexmora Wizards Demo");
  ASSERT_NE(main, 0u);
  ExpectShowsGolden(main, "demo-main", kDialogFrame);
  Click(main, 116 + 46, 24 + 12);  // Start Wizard

  Window wizard = WaitForWindow("Wizard: - Demo wizard - Step 1");
  ASSERT_NE(wizard, 0u);
  ExpectShowsGolden(wizard, "demo-wizard-start", kDialogFrame);
  PointAt(wizard, 200, 150);  // keys go to the window under the pointer when no window manager runs
  Key(XK_Return);  // the default button, Next
  EXPECT_TRUE(Eventually([&] { return Title(wizard) == "Wizard: - Demo wizard - Step 2"; })) << Title(wizard);
  for (KeySym digit : {XK_1, XK_2, XK_3}) Key(digit);
  Click(wizard, 299, 275);  // Next, enabled by the text typed
  EXPECT_TRUE(Eventually([&] { return Title(wizard) == "Wizard: - Demo wizard - Finish"; })) << Title(wizard);
  Key(XK_b, XK_Alt_L);  // "< &Back"
  EXPECT_TRUE(Eventually([&] { return Title(wizard) == "Wizard: - Demo wizard - Step 2"; })) << Title(wizard);
  Key(XK_Escape);  // Cancel
  EXPECT_TRUE(Eventually([&] { return !FindWindow("Wizard: - Demo wizard - Step 2"); }));

  CloseFromTheWindowManager(main);
  EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

// An exception reported in a window run shows a message box of its own,
// which Enter closes like any dialog.
class X11MessageBox : public testing::UiTest {};

TEST_F(X11MessageBox, ShowsTheMessageUntilItIsDismissed) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
  Application->SetDisplay(CreateDisplay("x11", false));
  std::ostringstream shown;
  Application->PostMessage(nullptr, [&] { DumpForm(*Screen->ActiveForm(), shown); });
  Application->Input().PressKey(VK_RETURN);
  Application->Display().ShowException("Demo", "Something went wrong.");
  EXPECT_EQ(shown.str(), "TForm \"Demo\"\n  TButton \"OK\" focused default cancel modal=1\n  TLabel \"Something went wrong.\"\n");
  EXPECT_EQ(Screen->FormCount(), 0) << "the message box is gone";
}

}  // namespace
}  // namespace vcl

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
#include "platform/ui/Menus.h"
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

// Windows come and go while a test looks at them: a window gone between
// listing and asking is no failure.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// A busy server may turn a connection away for a moment: ask again.
Display* OpenDisplay() {
  XSetErrorHandler(IgnoreXError);
  Display* display = nullptr;
  Eventually([&] { return (display = XOpenDisplay(nullptr)) != nullptr; });
  return display;
}

std::string TitleOf(Display* display, Window w) {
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

// A shown top-level window that Matches(window, attributes); 0 when none.
template <class F>
Window FindTopLevel(Display* display, F Matches) {
  Window root, parent, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        Matches(children[i], attributes))
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

Window FindTitled(Display* display, const std::string& title) {
  return FindTopLevel(display, [&](Window w, const XWindowAttributes&) { return TitleOf(display, w) == title; });
}

void FakeClick(Display* display, Window w, TPoint at, unsigned button) {
  int x, y;
  Window child;
  XTranslateCoordinates(display, w, DefaultRootWindow(display), at.X, at.Y, &x, &y, &child);
  XTestFakeMotionEvent(display, -1, x, y, 0);
  XTestFakeButtonEvent(display, button, True, 0);
  XTestFakeButtonEvent(display, button, False, 0);
  XFlush(display);
}

class X11Demo : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !(display = OpenDisplay()))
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

  std::string Title(Window w) { return TitleOf(display, w); }

  Window WaitForWindow(const std::string& title) {
    Window w = 0;
    EXPECT_TRUE(Eventually([&] { return (w = FindTitled(display, title)) != 0; })) << "no window \"" << title << "\"";
    return w;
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

  void Click(Window w, int x, int y) { FakeClick(display, w, {x, y}, 1); }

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
  EXPECT_TRUE(Eventually([&] { return !FindTitled(display, "Wizard: - Demo wizard - Step 2"); }));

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

// A right click opens a control's popup menu in a window of its own; a
// click on an item chooses it through the input driver.
class X11PopupMenu : public testing::UiTest {
public:
  void Choose(TObject* Sender) {
    chosen = static_cast<TMenuItem*>(Sender)->Caption();
    form->SetModalResult(mrOk);
  }

protected:
  TForm* form = nullptr;
  std::string chosen;
};

// Plays a person's part from a thread of its own, through a connection of its own.
void RightClickAndChoose(const std::string& title, TPoint on, TPoint item) {
  Display* display = OpenDisplay();
  Window form = 0, menu = 0;
  if (Eventually([&] { return (form = FindTitled(display, title)) != 0; })) {
    FakeClick(display, form, on, 3);
    auto isMenu = [](Window, const XWindowAttributes& a) { return a.override_redirect == True; };
    if (Eventually([&] { return (menu = FindTopLevel(display, isMenu)) != 0; })) FakeClick(display, menu, item, 1);
  }
  XCloseDisplay(display);
}

TEST_F(X11PopupMenu, ARightClickOpensTheMenuAndAClickChoosesAnItem) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
  Application->SetDisplay(CreateDisplay("x11", false));
  form = new TForm(Application);
  form->SetCaption("Popup");
  form->SetBounds(100, 100, 200, 150);
  auto* menu = new TPopupMenu(form);
  for (const char* caption : {"&Open", "-", "&Close"}) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->SetOnClick(TNotifyEvent(this, &X11PopupMenu::Choose));
    menu->Items()->Add(item);
  }
  form->SetPopupMenu(menu);
  // "&Close" lies below the margin, "&Open" and the separator line.
  std::thread person(RightClickAndChoose, "Popup", TPoint{50, 50}, TPoint{30, 3 + 17 + 8 + 8});
  int result = form->ShowModal();
  person.join();
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(chosen, "&Close");
  delete form;
}

}  // namespace
}  // namespace vcl

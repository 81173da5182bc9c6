// The demo in a real window: an X server (Xvfb in CI, started by
// tools/run-tests), input through XTest, pictures through XGetImage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/Png.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Script.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/ui/UiTestSupport.h"

// Last: Xlib's macros clash with the platform's names.
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>

#include "tests/display/X11Driver.h"

namespace vcl {
namespace {

using namespace xtest;

class X11Demo : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !(display = OpenDisplay()))
      GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
    if (!HasXTest(display)) GTEST_SKIP() << "the X server has no XTest";
    demo.emplace(Command());
    ASSERT_TRUE(demo->Started());
  }

  virtual std::vector<std::string> Command() const { return {VX_DEMO_PROGRAM, "--display", "x11"}; }

  void TearDown() override {
    demo.reset();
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
    return xtest::Grab(display, w, attributes.width, attributes.height);
  }

  // The window shows the client area of the form's golden picture (its frame is the window manager's).
  void ExpectShowsGolden(Window w, const std::string& golden, TRect frame) {
    TFramebuffer expected = ReadPng(std::string(VX_GOLDEN_DIR) + "/" + golden + ".png");
    expected = expected.Crop({frame.Left, frame.Top, expected.Width() - frame.Right, expected.Height() - frame.Bottom});
    EXPECT_TRUE(Eventually([&] { return Grab(w) == expected; })) << "the window does not show " << golden;
  }

  void Click(Window w, int x, int y) { FakeClick(display, w, x, y, Button1); }
  void Key(KeySym sym, KeySym modifier = NoSymbol) { FakeKey(display, sym, modifier); }

  Display* display = nullptr;
  std::optional<TProgram> demo;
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
  PointAt(display, wizard, 200, 150);  // keys go to the window under the pointer when no window manager runs
  Key(XK_Return);  // the default button, Next
  EXPECT_TRUE(Eventually([&] { return Title(wizard) == "Wizard: - Demo wizard - Step 2"; })) << Title(wizard);
  for (KeySym digit : {XK_1, XK_2, XK_3}) Key(digit);
  Click(wizard, 299, 275);  // Next, enabled by the text typed
  EXPECT_TRUE(Eventually([&] { return Title(wizard) == "Wizard: - Demo wizard - Finish"; })) << Title(wizard);
  Key(XK_b, XK_Alt_L);  // "< &Back"
  EXPECT_TRUE(Eventually([&] { return Title(wizard) == "Wizard: - Demo wizard - Step 2"; })) << Title(wizard);
  Key(XK_Escape);  // Cancel
  EXPECT_TRUE(Eventually([&] { return !FindTitled(display, "Wizard: - Demo wizard - Step 2"); }));

  CloseFromTheWindowManager(display, main);
  EXPECT_EQ(demo->WaitForExit(), std::optional<int>(0));
}

// On a screen of twice the density the windows open at twice the size and
// show the pictures at 2x; clicks land on the control drawn where they are.
class X11DemoAtTwiceTheDensity : public X11Demo {
protected:
  std::vector<std::string> Command() const override {
    return {"/usr/bin/env", "VX_SCALE=2", VX_DEMO_PROGRAM, "--display", "x11"};
  }
};

TEST_F(X11DemoAtTwiceTheDensity, ShowsTheWizardAt2xAndMapsClicksBack) {
  constexpr TRect kDialogFrame{6, 44, 6, 6};
  Window main = WaitForWindow("Vexmora Wizards Demo");
  ASSERT_NE(main, 0u);
  Click(main, 2 * (116 + 46), 2 * (24 + 12));  // Start Wizard
  Window wizard = WaitForWindow("Wizard: - Demo wizard - Step 1");
  ASSERT_NE(wizard, 0u);
  ExpectShowsGolden(wizard, "demo-wizard-start-2x", kDialogFrame);
  Click(wizard, 2 * 299 + 1, 2 * 275 + 1);  // Next
  EXPECT_TRUE(Eventually([&] { return Title(wizard) == "Wizard: - Demo wizard - Step 2"; })) << Title(wizard);
  Click(wizard, 2 * 380, 2 * 275);  // Cancel
  EXPECT_TRUE(Eventually([&] { return !FindTitled(display, "Wizard: - Demo wizard - Step 2"); }));
  CloseFromTheWindowManager(display, main);
  EXPECT_EQ(demo->WaitForExit(), std::optional<int>(0));
}

// Without an accessibility bus the bridge and the thirty libraries behind it
// (ATK, GLib, D-Bus) are never loaded: start-up does not pay for them.
class X11DemoWithoutABus : public X11Demo {
protected:
  std::vector<std::string> Command() const override {
    return {"/usr/bin/env", "-u", "DBUS_SESSION_BUS_ADDRESS", "-u", "AT_SPI_BUS_ADDRESS", VX_DEMO_PROGRAM, "--display",
            "x11"};
  }
};

TEST_F(X11DemoWithoutABus, LoadsNoAccessibilityLibrary) {
  ASSERT_NE(WaitForWindow("Vexmora Wizards Demo"), 0u);
  std::ifstream maps("/proc/" + std::to_string(demo->Pid()) + "/maps");
  const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  ASSERT_NE(mapped.find("libvx_platform_display"), std::string::npos) << "not the demo's memory map";
  EXPECT_EQ(mapped.find("libvx_platform_atspi"), std::string::npos);
  EXPECT_EQ(mapped.find("libatk"), std::string::npos);
  EXPECT_EQ(mapped.find("libgio"), std::string::npos);
}

// On a server that cannot attach the program's memory (a remote one) the
// changed rectangles go through the connection, and the window shows the same.
class X11DemoWithoutSharedMemory : public X11Demo {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
    server.emplace(std::vector<std::string>{"-extension", "MIT-SHM"});
    if (server->Name().empty()) GTEST_SKIP() << "Xvfb did not start";
    previousDisplay = std::getenv("DISPLAY");
    setenv("DISPLAY", server->Name().c_str(), 1);
    X11Demo::SetUp();
  }

  void TearDown() override {
    X11Demo::TearDown();
    if (previousDisplay) setenv("DISPLAY", previousDisplay->c_str(), 1);
    server.reset();
  }

  std::optional<TVirtualServer> server;
  std::optional<std::string> previousDisplay;
};

TEST_F(X11DemoWithoutSharedMemory, PutsWhatChangedThroughTheConnection) {
  ASSERT_FALSE(XShmQueryExtension(display)) << "the server shares memory: the test would miss its path";
  constexpr TRect kDialogFrame{3, 22, 3, 3};
  Window main = WaitForWindow("Vexmora Wizards Demo");
  ASSERT_NE(main, 0u);
  Click(main, 116 + 46, 24 + 12);  // Start Wizard
  Window wizard = WaitForWindow("Wizard: - Demo wizard - Step 1");
  ASSERT_NE(wizard, 0u);
  ExpectShowsGolden(wizard, "demo-wizard-start", kDialogFrame);
  Click(wizard, 299, 275);  // Next
  ExpectShowsGolden(wizard, "demo-wizard-validate", kDialogFrame);
  for (KeySym digit : {XK_1, XK_2, XK_3}) Key(digit);
  Click(wizard, 299, 275);
  ExpectShowsGolden(wizard, "demo-wizard-next-page", kDialogFrame);
  Key(XK_Escape);  // Cancel
  EXPECT_TRUE(Eventually([&] { return !FindTitled(display, "Wizard: - Demo wizard - Finish"); }));
  CloseFromTheWindowManager(display, main);
  EXPECT_EQ(demo->WaitForExit(), std::optional<int>(0));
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
  // Shows a form with a popup menu and chooses its last item as a person would.
  void ShowAndChoose(int scale);

  TForm* form = nullptr;
  std::string chosen;
};

// Plays a person's part from a thread of its own, through a connection of its own.
void RightClickAndChoose(const std::string& title, TPoint on, TPoint item) {
  Display* display = OpenDisplay();
  Window form = 0, menu = 0;
  if (Eventually([&] { return (form = FindTitled(display, title)) != 0; })) {
    FakeClick(display, form, on.X, on.Y, Button3);
    auto isMenu = [](Window, const XWindowAttributes& a) { return a.override_redirect == True; };
    if (Eventually([&] { return (menu = FindTopLevel(display, isMenu)) != 0; }))
      FakeClick(display, menu, item.X, item.Y, Button1);
  }
  XCloseDisplay(display);
}

// At a scale of 2 the menu's window is twice as large, and so is the way down to "&Close".
void X11PopupMenu::ShowAndChoose(int scale) {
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
  std::thread person(RightClickAndChoose, "Popup", TPoint{50, 50}, TPoint{30 * scale, (3 + 17 + 8 + 8) * scale});
  int result = form->ShowModal();
  person.join();
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(chosen, "&Close");
  delete form;
}

TEST_F(X11PopupMenu, ARightClickOpensTheMenuAndAClickChoosesAnItem) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
  ShowAndChoose(1);
}

TEST_F(X11PopupMenu, AtTwiceTheDensity) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
  setenv("VX_SCALE", "2", 1);
  ShowAndChoose(2);
  unsetenv("VX_SCALE");
}

}  // namespace
}  // namespace vcl

// The menu bar as the painter draws it and the window shows it; the mouse's
// press, move and release in a real window (Xvfb, input through XTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/display/Looks.h"
#include "platform/display/TerminalPaint.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/ui/UiTestSupport.h"

// Last: Xlib's macros clash with the platform's names.
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "tests/display/X11Driver.h"

namespace vcl {

// Hears the mouse as a control does, in its own coordinates.
class TMouseLog : public TPanel {
  VCL_CLASS(TMouseLog, TPanel)

public:
  using TPanel::TPanel;
  std::vector<std::string> heard;

  void MouseDown(TMouseButton, TShiftState, TPoint Pos) override { Hear("down", Pos); }
  void MouseMove(TShiftState, TPoint Pos) override {
    // Only the moves of a drag: a person's hand may wander before it.
    if (!heard.empty() && heard.back().rfind("up", 0) != 0) Hear("move", Pos);
  }
  void MouseUp(TMouseButton, TShiftState, TPoint Pos) override { Hear("up", Pos); }

private:
  void Hear(const char* what, TPoint Pos) {
    heard.push_back(std::string(what) + " " + std::to_string(Pos.X) + "," + std::to_string(Pos.Y));
  }
};

VCL_PUBLISHED(TMouseLog) {}

namespace {

using namespace xtest;

class MenuBar : public testing::UiTest {
public:
  void Chosen(TObject* Sender) {
    auto* item = static_cast<TMenuItem*>(Sender);
    chosen.push_back(StripHotkey(item->Caption()));
    // A title runs its OnClick as its menu opens; an item's ends the run.
    if (item->Count() == 0 && form->FormState().Contains(fsModal)) form->SetModalResult(mrOk);
  }

protected:
  void SetUp() override {
    UiTest::SetUp();
    form = new TForm(Application);
    form->SetCaption("Menus");
    form->SetBorderStyle(bsSingle);
    form->SetBounds(100, 100, 260, 180);
    form->SetColor(clBtnFace);
    form->Font()->SetName("Tahoma");
    menu = new TMainMenu(form);
    TMenuItem* file = Add(menu->Items(), "&File");
    Add(file, "&New", TextToShortCut("Ctrl+N"));
    Add(file, "&Open...");
    Add(file, "-");
    TMenuItem* recent = Add(file, "&Recent");
    Add(recent, "First file");
    Add(recent, "Second file");
    Add(file, "E&xit")->SetEnabled(false);
    TMenuItem* view = Add(menu->Items(), "&View");
    Add(view, "&Status bar")->SetChecked(true);
    Add(menu->Items(), "&Help");
    form->SetMenu(menu);
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(8, 8, 120, 21);
    log = new TMouseLog(form);
    log->SetParent(form);
    log->SetBounds(8, 40, 120, 80);
  }
  void TearDown() override {
    delete form;
    UiTest::TearDown();
  }

  TMenuItem* Add(TMenuItem* parent, const char* caption, TShortCut shortcut = scNone) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->SetShortCut(shortcut);
    item->SetOnClick(TNotifyEvent(this, &MenuBar::Chosen));
    parent->Add(item);
    return item;
  }

  TForm* form = nullptr;
  TMainMenu* menu = nullptr;
  TEdit* edit = nullptr;
  TMouseLog* log = nullptr;
  std::vector<std::string> chosen;
};

TEST_F(MenuBar, PaintsTheBarAndTheOpenMenus) {
  EXPECT_TRUE(testing::MatchesGolden(RenderForm(*form), "menu-bar"));
  form->Show();
  Application->Input().PressKey('F', {ssAlt});
  for (int i = 0; i < 2; ++i) Application->Input().PressKey(VK_DOWN);
  Application->Input().PressKey(VK_RIGHT);
  Application->ProcessMessages();
  ASSERT_EQ(menu->Path(), (std::vector<int>{0, 3, 0}));
  EXPECT_TRUE(testing::MatchesGolden(RenderForm(*form), "menu-open"));
}

TEST_F(MenuBar, FindsWhatLiesUnderTheMouseWhereItIsDrawn) {
  TRect file = MenuBarItemRect(*form, 0), view = MenuBarItemRect(*form, 1);
  EXPECT_EQ(file.Top, form->BorderInsets().Top - form->MenuBarHeight() + 1);
  EXPECT_EQ(view.Left, file.Right);
  EXPECT_EQ(MenuBarHitTest(*form, {view.Left + 2, view.Top + 5}).Item, menu->Items()->Items(1));
  EXPECT_TRUE(MenuBarHitTest(*form, {form->Width() - 10, view.Top + 5}).Inside) << "the bar beyond the titles";
  EXPECT_FALSE(MenuBarHitTest(*form, {50, form->BorderInsets().Top + 5}).Inside) << "the client area";
  menu->SelectTitle(0, true);
  std::vector<TOpenMenuPlace> places = OpenMenuPlaces(*form);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].At, (TPoint{file.Left, file.Bottom + 1}));
  TMenuItem* open = menu->Items()->Items(0)->Items(1);
  TRect row = PopupMenuItemRect(*places[0].Items, *open);
  EXPECT_EQ(MenuBarHitTest(*form, {places[0].At.X + 20, places[0].At.Y + row.Top + 3}).Item, open);
  EXPECT_EQ(MenuBarHitTest(*form, {50, form->BorderInsets().Top + 5}).Item, open->Parent()->Items(0))
      << "the open menu lies over the client area";
}

TEST_F(MenuBar, TheTerminalShowsTheBarAndTheOpenMenusWhereClicksFindThem) {
  form->Show();
  menu->SelectTitle(0, true);
  menu->Choose(menu->Items()->Items(0)->Items(3));  // Recent opens beside File's menu
  TCellGrid grid(80, 24);
  TCellPainter painter(grid);
  painter.PaintForm(*form, true);
  painter.PaintOpenMenus(*form);
  const std::string text = grid.ToText();
  EXPECT_NE(text.find("│  File  View  Help"), std::string::npos) << text;
  EXPECT_NE(text.find("│  New     Ctrl+N   │"), std::string::npos) << text;
  EXPECT_NE(text.find("│  Recent         ► ││  First file   │"), std::string::npos) << text;
  const TCellMapping map = MapFormToCells(*form, {80, 24});
  const TRect client = map.ClientCells(*form);
  EXPECT_EQ(painter.TargetAt(client.Left + 7, client.Top - 1).MenuItem, menu->Items()->Items(1)) << "View";
  const std::size_t second = text.find("Second file");
  ASSERT_NE(second, std::string::npos);
  // The row and column of "Second file" in the grid's text (each row one line, characters counted).
  const std::string before = text.substr(0, second);
  const int row = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  const int col = static_cast<int>(Utf8CodePoints(before.substr(before.rfind('\n') + 1)).size());
  EXPECT_EQ(painter.TargetAt(col, row).MenuItem, menu->Items()->Items(0)->Items(3)->Items(1));
}

// ---- in a window ---------------------------------------------------------------

class MenuBarWindow : public MenuBar {
public:
  // The person's thread may not look at the menu itself: a timer of the
  // program's loop tells it what the menu shows.
  void Watch(TObject*) {
    inUse = menu->InUse();
    if (menu->Path() == std::vector<int>{0, 1}) sawOpenHighlighted = true;
  }

protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
    MenuBar::SetUp();
    Application->SetDisplay(CreateDisplay("x11", false));
    auto* watch = new TTimer(form);
    watch->SetInterval(10);
    watch->SetOnTimer(TNotifyEvent(this, &MenuBarWindow::Watch));
  }
  void TearDown() override {
    if (!form) return;  // skipped before anything was set up
    // What the window sent after the run ended (the last moves, the clock) goes before the form.
    Application->ProcessMessages();
    MenuBar::TearDown();
  }

  std::atomic<bool> inUse = false;
  std::atomic<bool> sawOpenHighlighted = false;
};

// Plays a person's part from a thread of its own, through a connection of its own.
template <class F>
void Person(const std::string& title, F Act) {
  Display* display = OpenDisplay();
  Window w = 0;
  if (Eventually([&] { return (w = FindTitled(display, title)) != 0; })) Act(display, w);
  XCloseDisplay(display);
}

TEST_F(MenuBarWindow, PressMoveAndReleaseReachTheControlUnderThePress) {
  // The window shows the menu bar above the client area: the log's place in it is 19 pixels lower.
  TPoint at{log->Left(), log->Top() + form->MenuBarHeight()};
  std::thread drag([at] {
    Person("Menus", [at](Display* display, Window w) {
      PointAt(display, w, at.X + 10, at.Y + 10);
      XTestFakeButtonEvent(display, Button1, True, 0);
      PointAt(display, w, at.X + 30, at.Y + 15);
      PointAt(display, w, at.X + 200, at.Y + 20);  // beyond the control, beyond the window
      XTestFakeButtonEvent(display, Button1, False, 0);
      XFlush(display);
      // Then a click elsewhere ends the modal loop.
      FakeClick(display, w, 5, 5 + 19 + 100, Button1);
    });
  });
  struct TEnd {
    TForm* form;
    void Click(TObject*) { form->SetModalResult(mrOk); }
  } end{form};
  form->SetOnClick(TNotifyEvent(&end, &TEnd::Click));
  form->ShowModal();
  drag.join();
  ASSERT_GE(log->heard.size(), 3u);
  EXPECT_EQ(log->heard.front(), "down 10,10");
  EXPECT_EQ(log->heard.back(), "up 200,20") << "the release goes to the control pressed, in its coordinates";
  EXPECT_EQ(log->heard[log->heard.size() - 2], "move 200,20");
}

TEST_F(MenuBarWindow, TheMouseOpensATitleAndChoosesAnItemThatItHighlights) {
  TRect in = form->BorderInsets();
  TRect file = MenuBarItemRect(*form, 0);
  // In the window's coordinates: the frame's left and the caption bar are the window manager's.
  TPoint title{file.Left - in.Left + 5, file.Top - (in.Top - form->MenuBarHeight()) + 5};
  TPoint open{title.X + 10, title.Y + file.Height() + 3 + 17 + 8};  // the second item of the open menu
  std::thread person([&] {
    Person("Menus", [&](Display* display, Window w) {
      FakeClick(display, w, title.X, title.Y, Button1);
      Eventually([&] { return inUse.load(); });
      PointAt(display, w, open.X, open.Y);
      XFlush(display);
      Eventually([&] { return sawOpenHighlighted.load(); });
      FakeClick(display, w, open.X, open.Y, Button1);
    });
  });
  form->ShowModal();
  person.join();
  EXPECT_TRUE(sawOpenHighlighted) << "the item under the mouse is highlighted";
  EXPECT_EQ(chosen, (std::vector<std::string>{"File", "Open..."}));
  EXPECT_FALSE(menu->InUse());
}

TEST_F(MenuBarWindow, AltAloneAndTheArrowsReachTheMenu) {
  std::thread person([&] {
    Person("Menus", [&](Display* display, Window w) {
      // Without a window manager the keyboard goes to the window under the pointer.
      PointAt(display, w, 150, 100);
      FakeKey(display, XK_Alt_L);
      Eventually([&] { return inUse.load(); });
      FakeKey(display, XK_Down);
      FakeKey(display, XK_Down);
      FakeKey(display, XK_Return);
    });
  });
  form->ShowModal();
  person.join();
  EXPECT_EQ(chosen, (std::vector<std::string>{"File", "Open..."}));
}

TEST_F(MenuBarWindow, APopupMenuTakesTheArrowsEnterAndLetters) {
  auto* popup = new TPopupMenu(form);
  for (const char* caption : {"&Copy", "-", "&Paste", "Select &all"}) Add(popup->Items(), caption);
  log->SetPopupMenu(popup);
  TPoint on{log->Left() + 20, log->Top() + form->MenuBarHeight() + 20};
  auto person = [on](std::vector<KeySym> keys) {
    Person("Menus", [&](Display* display, Window w) {
      FakeClick(display, w, on.X, on.Y, Button3);
      auto isMenu = [](Window, const XWindowAttributes& a) { return a.override_redirect == True; };
      if (!Eventually([&] { return FindTopLevel(display, isMenu) != 0; })) return;
      for (KeySym key : keys) FakeKey(display, key);
    });
  };
  std::thread arrows(person, std::vector<KeySym>{XK_Down, XK_Down, XK_Return});
  form->ShowModal();
  arrows.join();
  std::thread letter(person, std::vector<KeySym>{XK_a});
  form->SetModalResult(mrNone);
  form->ShowModal();
  letter.join();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Paste", "Select all"})) << "the arrows pass the line";
}

}  // namespace
}  // namespace vcl

#pragma once
// Forms in a terminal: drawn in character cells with colours (TerminalPaint.h),
// used with the keys of a dialog and the mouse. Keys, typed text and clicks
// go to the application through its input driver, as every other display's
// do; an open popup menu and an exception's message box are the display's
// own, as a window system's would be.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/TerminalCells.h"
#include "platform/display/TerminalInput.h"
#include "platform/display/TerminalPaint.h"
#include "platform/display/TerminalSession.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Display.h"

namespace vcl {

class TPopupMenu;

class TTerminalDisplay final : public IDisplay {
public:
  // Takes over the terminal of In and Out until destroyed. Plain: without
  // colours and box drawing, with a last line that says in words where the
  // focus is (for screen readers).
  TTerminalDisplay(int In, int Out, bool Plain = false);
  ~TTerminalDisplay() override;

  // Whether standard input and output are terminals.
  static bool Available();
  // Whether the program was started with --plain or VX_TERMINAL_PLAIN=1.
  static bool PlainRequested();

  void FormShown(TCustomForm& Form) override;
  void FormHidden(TCustomForm& Form) override;
  void FormDestroyed(TCustomForm& Form) override;
  // Everything shown is painted anew before the display waits for input when
  // a form gathered damage or the display's own menus, boxes or size changed,
  // and only the cells that changed are written; otherwise nothing is.
  void Invalidate(TCustomForm&) override { FDirty = true; }
  void Update(TCustomForm&) override { Redraw(); }
  bool WaitForInput(TApplication& App) override;
  void ShowException(const std::string& Title, const std::string& Message) override;
  void ShowPopupMenu(TControl& Control, TPoint At) override;
  void SaveShot(TCustomForm& Form, const std::string& FileName) override;
  TSize ScreenSize() const override;

private:
  struct TOpenMenu {
    TComponentRef Menu;
    TComponentRef Control;  // the menu's popup component
    TCustomForm* Form;      // the menu closes before the form goes
    int Selected;
  };
  struct TMessageBox {
    std::string Title;
    std::string Message;
  };

  // Paints everything shown and writes what changed.
  void Redraw();
  // Carries out one event; true when it queued input for the application.
  bool Deliver(const TTerminalEvent& Event, TApplication& App);
  bool DeliverToMenu(const TTerminalEvent& Event, TApplication& App);
  bool Click(const TTerminalEvent& Event, TApplication& App);
  // A move with a button down or a release: to the form the button went down on.
  bool MouseMoveOrUp(const TTerminalEvent& Event, TApplication& App);
  // Lets the program's clock catch up with the time that passed; true when timers wait to fire.
  bool PassTime(TApplication& App);
  // Opens the popup menu of Control (or of a parent) at a point of the form.
  bool OpenPopupMenu(TCustomForm& Form, TControl& Control, TPoint Point, TApplication& App);
  bool ChooseMenuItem(int Index, TApplication& App);
  void MoveMenuSelection(int Step);
  // Reads what the terminal sent; false at its end (the terminal hung up).
  bool ReadInput(int TimeoutMs);
  // The cell of the focused control, where a screen reader follows the cursor.
  std::optional<TPoint> FocusCell() const;
  // The page's title and the focused control's role and name, in words.
  std::string FocusInWords() const;

  bool FPlain;
  TTerminalSession FSession;
  TTerminalWriter FWriter;
  TTerminalInputDecoder FDecoder;
  std::vector<TCustomForm*> FForms;  // shown, in the order they came up
  TCellGrid FGrid;
  std::unique_ptr<TCellPainter> FPainter;  // of the picture shown: where clicks go
  std::optional<TOpenMenu> FMenu;
  std::vector<TMessageBox> FMessages;
  TComponentRef FClicked;  // the control of the last click, and when it was
  std::chrono::steady_clock::time_point FClickTime;
  // The form a button went down on and the last point of its client area the
  // mouse was seen at: moves and the release go there.
  TComponentRef FMouseForm;
  TPoint FMousePoint{};
  std::chrono::steady_clock::time_point FClockSynced = std::chrono::steady_clock::now();
  bool FDirty = true;  // something shown changed since the last redraw
};

}  // namespace vcl

/*
 * Lets the program run in a terminal. It keeps the shown forms in paint order, repaints all of
 * them into a fresh cell grid whenever FDirty is set, and writes the grid to the session. Between
 * frames it waits in poll for input, a resize or the next timer. Each decoded event goes to the
 * first taker: the front queued message box, then an open popup menu, then the application's
 * input. Clicks are matched against the targets of the painter built by the last Redraw, so what a
 * click hits is what that frame showed.
 */
#include "platform/display/TerminalDisplay.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/access/AccessModel.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"

namespace vcl {

namespace {

// How long the rest of an escape sequence may take before a lone escape
// counts as the Escape key.
constexpr int kEscapeWaitMs = 40;
// The longest gap between two left clicks on one control that still counts as a double click.
constexpr std::chrono::milliseconds kDoubleClickTime{500};

TPopupMenu* PopupMenuOf(TControl* Control) { return FindPopupMenu(Control); }

// Only an unmodified key matches: Shift+Enter does not count as Enter.
bool IsKey(const TTerminalEvent& Event, TKeyCode Key) {
  return Event.Kind == TTerminalEvent::teKey && Event.Key == Key && Event.Shift.Empty();
}

}  // namespace

// In plain mode the writer uses TColorMode::Plain whatever the environment asks for.
TTerminalDisplay::TTerminalDisplay(int In, int Out, bool Plain)
    : FPlain(Plain), FSession(In, Out), FWriter(Plain ? TColorMode::Plain : ColorModeFromEnvironment()) {}

// The variable wins when it is set, non-empty and not exactly "0": "1" or "yes" turn plain mode
// on, "0" or "" fall through to the --plain option.
bool TTerminalDisplay::PlainRequested() {
  if (const char* plain = std::getenv("VX_TERMINAL_PLAIN"); plain && *plain && std::string_view(plain) != "0")
    return true;
  // The option is the display's own: the application leaves it to the displays.
  return Application->HasOption("--plain");
}

TTerminalDisplay::~TTerminalDisplay() = default;

// Both standard input and standard output must be terminals.
bool TTerminalDisplay::Available() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

// Erasing before appending moves a form shown again to the end of FForms, the top of the paint
// order, without listing it twice.
void TTerminalDisplay::FormShown(TCustomForm& Form) {
  FDirty = true;
  std::erase(FForms, &Form);
  FForms.push_back(&Form);
}

// A popup menu opened on this form closes with it, so Redraw never paints a menu for a form that
// is gone.
void TTerminalDisplay::FormHidden(TCustomForm& Form) {
  FDirty = true;
  std::erase(FForms, &Form);
  if (FMenu && FMenu->Form == &Form) FMenu.reset();
}

void TTerminalDisplay::FormDestroyed(TCustomForm& Form) { FormHidden(Form); }

// Messages queue up: only the front one is painted, and dismissing it shows the next.
void TTerminalDisplay::ShowException(const std::string& Title, const std::string& Message) {
  FMessages.push_back({Title.empty() ? std::string("Error") : Title, Message});
  FDirty = true;
}

// Only a cell shot can be saved; any other file name throws.
void TTerminalDisplay::SaveShot(TCustomForm& Form, const std::string& FileName) {
  if (IsCellsShot(FileName)) return SaveFormAsCells(Form, FileName, FSession.Size());
  throw EInvalidOperation("Cannot save " + FileName + ": the terminal display draws no pictures, only cells (NAME.txt)");
}

// The size in cells is scaled by kCellWidth and kCellHeight so forms lay themselves out in pixels.
TSize TTerminalDisplay::ScreenSize() const {
  TSize cells = FSession.Size();
  return {static_cast<int>(cells.cx * kCellWidth), static_cast<int>(cells.cy * kCellHeight)};
}

// ---- drawing ---------------------------------------------------------------------

void TTerminalDisplay::Redraw() {
  FDirty = false;
  // The cells are painted whole: the damage only says that something changed.
  for (TCustomForm* form : FForms) form->TakeDamage();
  TSize size = FSession.Size();
  // A plain screen keeps its last line for the words.
  const int rows = FPlain ? std::max(size.cy - 1, 1) : size.cy;
  // Grid and painter are rebuilt every frame at the current size, so a resize needs no extra work,
  // and the painter's targets and cursor describe this frame only.
  FGrid = TCellGrid(size.cx, rows);
  FPainter = std::make_unique<TCellPainter>(FGrid);
  FGrid.Fill({0, 0, size.cx, rows}, U' ', FPainter->Style(clWindowText, clBackground));
  TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
  // Inactive forms are painted first in FForms order; the active form goes last so it lies on top,
  // with its open menus over it.
  for (TCustomForm* form : FForms)
    if (form != active) FPainter->PaintForm(*form, false);
  if (std::find(FForms.begin(), FForms.end(), active) != FForms.end()) {
    FPainter->PaintForm(*active, true);
    FPainter->PaintOpenMenus(*active);
  }
  if (FMenu) {
    // A popup menu whose component has been destroyed leaves an empty reference; the record is
    // dropped instead of painted.
    if (auto* menu = static_cast<TPopupMenu*>(FMenu->Menu.Get()))
      FPainter->PaintPopupMenu(*menu, *FMenu->Form, FMenu->Selected);
    else
      FMenu.reset();
  }
  // The message box is painted after everything else, so it covers forms and menus.
  if (!FMessages.empty()) FPainter->PaintMessageBox(FMessages.front().Title, FMessages.front().Message);
  std::optional<TPoint> cursor = FPainter->Cursor();
  // A cursor placed by a painted control, such as an edit's caret, wins over the focused control's
  // cell.
  if (!cursor) cursor = FocusCell();
  if (!FPlain) return FSession.Write(FWriter.Update(FGrid, cursor));
  // In plain mode the painted rows are copied into a grid one row taller: with 24 rows, forms use
  // rows 0 to 22 and row 23 carries the focus in words.
  TCellGrid screen(size.cx, size.cy);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < size.cx; ++col) screen.Put(col, row, FGrid.At(col, row).Char, FGrid.At(col, row).Style);
  if (size.cy > rows) screen.Text(0, size.cy - 1, FocusInWords(), FPainter->Style(clWindowText, clBackground));
  FSession.Write(FWriter.Update(screen, cursor));
}

// No cell while a popup menu or message box is open, since the cursor would sit under it; the
// painter's form must also be the active one, the last painted.
std::optional<TPoint> TTerminalDisplay::FocusCell() const {
  TCustomForm* form = Screen ? Screen->ActiveForm() : nullptr;
  // The active form is painted last: the painter's cells are its.
  if (!FPainter || FMenu || !FMessages.empty() || std::find(FForms.begin(), FForms.end(), form) == FForms.end())
    return std::nullopt;
  TWinControl* control = form->ActiveControl();
  if (!control || !control->Focused() || !control->Showing() || &FPainter->Form() != form) return std::nullopt;
  TRect cells = FPainter->Cells(*control);
  // The middle row is held inside the control's rows; a control with no rows gets its top row.
  int row = std::clamp(FPainter->MiddleRow(*control), cells.Top, std::max(cells.Bottom - 1, cells.Top));
  if (cells.Left < 0 || cells.Left >= FGrid.Cols() || row < 0 || row >= FGrid.Rows()) return std::nullopt;
  return TPoint{cells.Left, row};
}

// A message comes first; otherwise a page title is preferred to the caption, giving "Page NAME.
// Focus: …." or "CAPTION.".
std::string TTerminalDisplay::FocusInWords() const {
  if (!FMessages.empty()) return FMessages.front().Title + ": " + FMessages.front().Message;
  TCustomForm* form = Screen ? Screen->ActiveForm() : nullptr;
  if (!form) return {};
  std::string page = access::PageTitleOf(*form);
  std::string words = page.empty() ? form->Caption() : "Page " + page;
  TWinControl* control = form->ActiveControl();
  if (control && control->Focused()) words += ". Focus: " + access::Describe(*control);
  return words + ".";
}

// ---- input -------------------------------------------------------------------------

bool TTerminalDisplay::WaitForInput(TApplication& App) {
  // Returns once something has been queued for the application or it has terminated; the result is
  // always true.
  while (!App.Terminated()) {
    if (FDirty) Redraw();
    // Until the next timer is due, at most.
    int timeout = FDecoder.Waiting() ? kEscapeWaitMs : -1;
    if (std::int64_t timer = App.NextTimerIn(); timer >= 0) {
      // Time passed since the clock last synced is taken off the timer: a timer due in 100 ms with
      // 30 ms gone gives a 70 ms wait, clamped to at least 0.
      auto owed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FClockSynced);
      int due = static_cast<int>(std::clamp<std::int64_t>(timer - owed.count(), 0, 1 << 30));
      timeout = timeout < 0 ? due : std::min(timeout, due);
    }
    // ReadInput fails only when the terminal reaches end of input or a read fails with an error
    // other than EINTR or EAGAIN.
    if (!ReadInput(timeout)) {
      // The terminal is gone: nobody is left to answer the forms.
      App.Terminate();
      break;
    }
    bool queued = PassTime(App);
    while (std::optional<TTerminalEvent> event = FDecoder.Next()) {
      // An event the display keeps (its menus, its message boxes) may change what it shows.
      const bool delivered = Deliver(*event, App);
      // An event the display kept (delivered is false) forces a repaint; one the application took
      // ends the loop so it can be handled.
      FDirty = FDirty || !delivered;
      queued = queued || delivered;
    }
    if (queued) break;
  }
  return true;
}

// The clock moves by whole milliseconds only, so a fraction left over counts in the next call; the
// result says whether passing time left messages pending.
bool TTerminalDisplay::PassTime(TApplication& App) {
  auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FClockSynced);
  if (passed.count() <= 0) return false;
  FClockSynced += passed;
  App.PassTime(passed.count());
  return App.MessagePending();
}

bool TTerminalDisplay::ReadInput(int TimeoutMs) {
  pollfd fds[2] = {{FSession.In(), POLLIN, 0}, {FSession.ResizeFd(), POLLIN, 0}};
  int ready = ::poll(fds, 2, TimeoutMs);
  if (ready < 0) {
    if (errno == EINTR) return true;
    throw EInvalidOperation(std::string("Cannot read the terminal: ") + std::strerror(errno));
  }
  // A timeout with nothing read flushes the decoder, which is how a lone escape becomes the Escape
  // key.
  if (ready == 0) {
    FDecoder.Flush();
    return true;
  }
  // After a resize the writer forgets what the terminal shows, so the next update rewrites every
  // cell, and Screen learns the new pixel size.
  if ((fds[1].revents & POLLIN) && FSession.TakeResize()) {
    FDirty = true;
    FWriter.Forget();
    if (Screen) Screen->SetSize(ScreenSize());
  }
  // Hang-up and error also lead to read, so its end of input or error stops the loop.
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[4096];
    ssize_t n = ::read(FSession.In(), buffer, sizeof buffer);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    FDecoder.Feed({buffer, static_cast<std::size_t>(n)});
  }
  return true;
}

bool TTerminalDisplay::Deliver(const TTerminalEvent& Event, TApplication& App) {
  // Returns true only when the event went to the application's input.
  if (!FMessages.empty()) {
    // The message box takes the next key or click, and only that.
    const bool dismiss = IsKey(Event, VK_RETURN) || IsKey(Event, VK_ESCAPE) || IsKey(Event, VK_SPACE) ||
                         (Event.Kind == TTerminalEvent::teMouse && Event.Press && Event.Button == 0);
    if (dismiss) FMessages.erase(FMessages.begin());
    return false;
  }
  if (FMenu) return DeliverToMenu(Event, App);
  switch (Event.Kind) {
    case TTerminalEvent::teKey:
      // Shift+F10 opens the popup menu of the focused control, as on the desktop.
      if (Event.Key == VK_F1 + 9 && Event.Shift == TShiftState{ssShift}) {
        TCustomForm* form = Screen->ActiveForm();
        TWinControl* focused = form ? form->ActiveControl() : nullptr;
        if (!focused) return false;
        TPoint origin = focused->ClientOriginInForm();
        return OpenPopupMenu(*form, *focused,
                             {origin.X + focused->ClientWidth() / 2, origin.Y + focused->ClientHeight() / 2}, App);
      }
      App.Input().PressKey(Event.Key, Event.Shift);
      return true;
    case TTerminalEvent::teText: App.Input().TypeText(Event.Text); return true;
    case TTerminalEvent::teMouse: return Event.Press ? Click(Event, App) : MouseMoveOrUp(Event, App);
  }
  return false;
}

// Targets come from the painter of the last frame, so a click hits what was on screen.
bool TTerminalDisplay::Click(const TTerminalEvent& Event, TApplication& App) {
  const TCellTarget& target = FPainter->TargetAt(Event.Cell.X, Event.Cell.Y);
  // A click beside a menu open below the menu bar closes it, and does nothing else.
  TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
  if (target.Kind != TCellTarget::tkMainMenu && active && active->Menu() && active->Menu()->Open()) {
    App.Input().CloseMenus(active);
    return true;
  }
  switch (target.Kind) {
    case TCellTarget::tkMainMenu:
      if (Event.Button != 0 || !target.MenuItem) return false;
      App.Input().MenuClick(target.MenuItem);
      return true;
    case TCellTarget::tkClient:
      // Button 2 on a client area opens that control's popup menu.
      if (Event.Button == 2) return OpenPopupMenu(*target.Form, *target.Control, target.Point, App);
      if (Event.Button != 0) return false;
      // The form and point are kept so later motion and the release go to the form where the press
      // happened.
      FMouseForm = TComponentRef(target.Form);
      FMousePoint = target.Point;
      App.Input().MouseDown(target.Form, target.Point, mbLeft, Event.Shift);
      App.Input().ClickAt(target.Form, target.Point);
      // Two clicks on one control in quick succession make a double click.
      if (const auto now = std::chrono::steady_clock::now();
          FClicked.Get() == target.Control && now - FClickTime < kDoubleClickTime) {
        App.Input().DoubleClickAt(target.Form, target.Point);
        FClicked = TComponentRef();
      } else {
        FClicked = TComponentRef(target.Control);
        FClickTime = now;
      }
      return true;
    case TCellTarget::tkCloseBox:
      if (Event.Button != 0) return false;
      App.Input().CloseWindow(target.Form);
      return true;
    case TCellTarget::tkHelpBox:
      if (Event.Button != 0) return false;
      App.Input().ContextHelp(target.Form);
      return true;
    default: return false;
  }
}

bool TTerminalDisplay::MouseMoveOrUp(const TTerminalEvent& Event, TApplication& App) {
  auto* form = static_cast<TCustomForm*>(FMouseForm.Get());
  // Only a left press tracked by Click is followed; anything else is ignored.
  if (!form || Event.Button != 0) return false;
  // Over the same form the point follows the mouse; elsewhere it stays where the mouse left it.
  const TCellTarget& target = FPainter->TargetAt(Event.Cell.X, Event.Cell.Y);
  if (target.Kind == TCellTarget::tkClient && target.Form == form) FMousePoint = target.Point;
  if (Event.Motion) {
    App.Input().MouseMove(form, FMousePoint, Event.Shift);
  } else {
    App.Input().MouseUp(form, FMousePoint, mbLeft, Event.Shift);
    FMouseForm = TComponentRef();
  }
  return true;
}

// ---- popup menus -------------------------------------------------------------------

bool TTerminalDisplay::OpenPopupMenu(TCustomForm& Form, TControl& Control, TPoint Point, TApplication& App) {
  // The menu is checked now and again when the posted message runs, because by then the control
  // may be hidden, disabled or have no menu. Returning true means the opening was queued.
  TPopupMenu* menu = PopupMenuOf(&Control);
  if (!menu || !menu->AutoPopup()) return false;
  // Opened from the message loop, as a click would be: OnPopup may change the items.
  App.PostMessage(&Control, [this, &Form, control = &Control, Point] {
    TPopupMenu* menu = PopupMenuOf(control);
    if (!menu || !control->Showing() || !control->EnabledInForm()) return;
    menu->SetPopupComponent(control);
    menu->Popup(Point.X, Point.Y);
    // Selected starts at -1 so the step forward lands on the first visible item that is not a
    // line.
    FMenu.emplace(TOpenMenu{TComponentRef(menu), TComponentRef(control), &Form, -1});
    MoveMenuSelection(1);
    FDirty = true;
  });
  return true;
}

void TTerminalDisplay::ShowPopupMenu(TControl& Control, TPoint At) {
  if (TCustomForm* form = GetParentForm(&Control); form && Application) OpenPopupMenu(*form, Control, At, *Application);
}

// Tries each item at most once, wrapping both ways: with 4 items, Selected 0 and Step -1, ((−1) %
// 4 + 4) % 4 gives 3. With no items the loop never runs, and with no visible item the selection
// stays.
void TTerminalDisplay::MoveMenuSelection(int Step) {
  auto* menu = static_cast<TPopupMenu*>(FMenu->Menu.Get());
  const int count = menu ? menu->Items()->Count() : 0;
  for (int i = 1; i <= count; ++i) {
    const int index = ((FMenu->Selected + Step * i) % count + count) % count;
    const TMenuItem& item = *menu->Items()->Items(index);
    if (item.Visible() && !item.IsLine()) {
      FMenu->Selected = index;
      return;
    }
  }
}

// The menu closes before anything is checked, so a disabled item, a line or an index out of range
// closes it without choosing.
bool TTerminalDisplay::ChooseMenuItem(int Index, TApplication& App) {
  auto* menu = static_cast<TPopupMenu*>(FMenu->Menu.Get());
  auto* control = static_cast<TControl*>(FMenu->Control.Get());
  FMenu.reset();
  FDirty = true;
  if (!menu || !control || Index < 0 || Index >= menu->Items()->Count()) return false;
  const TMenuItem& item = *menu->Items()->Items(Index);
  if (!item.Enabled() || item.IsLine()) return false;
  App.Input().ChooseMenuItem(control, item.Caption());
  return true;
}

bool TTerminalDisplay::DeliverToMenu(const TTerminalEvent& Event, TApplication& App) {
  if (Event.Kind == TTerminalEvent::teMouse) {
    // A click off any item closes the menu; returning false makes the display repaint.
    if (!Event.Press || Event.Button != 0) return false;
    const TCellTarget& target = FPainter->TargetAt(Event.Cell.X, Event.Cell.Y);
    if (target.Kind == TCellTarget::tkMenuItem) return ChooseMenuItem(target.Item, App);
    FMenu.reset();
    return false;
  }
  if (Event.Kind != TTerminalEvent::teKey) return false;
  switch (Event.Key) {
    case VK_UP: MoveMenuSelection(-1); return false;
    case VK_DOWN: MoveMenuSelection(1); return false;
    case VK_ESCAPE: FMenu.reset(); return false;
    case VK_RETURN:
    case VK_SPACE: return ChooseMenuItem(FMenu->Selected, App);
    default: break;
  }
  // An item's accelerator chooses it.
  auto* menu = static_cast<TPopupMenu*>(FMenu->Menu.Get());
  // The first visible item whose caption carries the key as its accelerator is chosen.
  for (int i = 0; menu && i < menu->Items()->Count(); ++i) {
    const TMenuItem& item = *menu->Items()->Items(i);
    if (item.Visible() && IsAccel(Event.Key, item.Caption())) return ChooseMenuItem(i, App);
  }
  return false;
}

}  // namespace vcl

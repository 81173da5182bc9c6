#pragma once
// The one way input enters the platform. A display turns real events into
// these calls, tests and scripts make them directly; each queues a message
// that the application's loop carries out in turn. So a test queues its steps
// first and then shows a form modally: the modal loop runs them.
//
// Input behaves as a person's would: a click on a control that is hidden or
// disabled, or on a form that a modal form blocks, does nothing; keys and
// typed text go to the active form.
#include <string>
#include <vector>

#include "platform/ui/ComponentRef.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Keys.h"

namespace vcl {

class TApplication;
class TControl;
class TCustomForm;
class TMenuItem;
class TPopupMenu;
class TWinControl;

// The deepest visible control under a point of Root's client area (Root
// itself when no child lies there); Pos becomes the point in that control's
// client area.
TControl* ControlAtPoint(TWinControl* Root, TPoint& Pos);

// The popup menu a right click on the control opens: on a form being
// designed, its designer's (filled for the control); else the control's own
// or its nearest parent's, counting only those that pop up by themselves
// when AutoPopupOnly. Null when there is none.
TPopupMenu* FindPopupMenu(TControl* Control, bool AutoPopupOnly = false);

class TInputDriver {
public:
  explicit TInputDriver(TApplication& App) : FApp(App) {}
  TInputDriver(const TInputDriver&) = delete;
  TInputDriver& operator=(const TInputDriver&) = delete;

  // A click in the middle of the control.
  void Click(TControl* Control);
  // A click at a point of the form's client area, on whatever lies there.
  void ClickAt(TCustomForm* Form, TPoint Point);
  // The second click of a double click, which a display sends after the
  // first one's Click or ClickAt.
  void DoubleClick(TControl* Control);
  void DoubleClickAt(TCustomForm* Form, TPoint Point);
  // The pieces of a drag, at points of the form's client area: the control
  // under the press keeps the mouse until the release (see TControl::MouseDown).
  // On a designed form the left button's press, moves and release go to its
  // designer (IDesignerHook::DesignMouseDown) and the controls keep still.
  void MouseDown(TCustomForm* Form, TPoint Point, TMouseButton Button = mbLeft, TShiftState Shift = {});
  void MouseMove(TCustomForm* Form, TPoint Point, TShiftState Shift = {});
  void MouseUp(TCustomForm* Form, TPoint Point, TMouseButton Button = mbLeft, TShiftState Shift = {});
  // Picks item Index of the control's ScriptItems, as a click on it would.
  void SelectItem(TControl* Control, int Index);
  void PressKey(TKeyCode Key, TShiftState Shift = {});
  void TypeText(std::string Text);
  // The close box of the form's frame.
  void CloseWindow(TCustomForm* Form);
  // The help box of the form's frame.
  void ContextHelp(TCustomForm* Form);
  // A click on the form's frame: it becomes the active form.
  void ActivateWindow(TCustomForm* Form);
  // Opens the popup menu of the control (or of the nearest parent that has
  // one) and chooses the visible item with that caption, '&' left out. A
  // missing menu or item raises EInvalidOperation when the message is handled.
  void ChooseMenuItem(TControl* Control, std::string ItemCaption);

  // The form's menu bar as the mouse uses it; the display finds what lies
  // under the mouse. A click on an item of the bar or of an open menu
  // (TMainMenu::Choose); the mouse over one (TMainMenu::Hover); a click
  // elsewhere while a menu is open, which closes it.
  void MenuClick(TMenuItem* Item);
  void MenuHover(TMenuItem* Item);
  void CloseMenus(TCustomForm* Form);
  // Chooses an item of the form's main menu by the captions from the bar
  // down ('&' left out), as a person would with the mouse: each menu on the
  // way opens. A missing, hidden or disabled item raises EInvalidOperation
  // when the message is handled.
  void ChooseMainMenuItem(TCustomForm* Form, std::vector<std::string> Path);

private:
  // The control a press went down on: it hears the moves and the release.
  TControl* CapturedIn(TCustomForm* Form) const;

  TApplication& FApp;
  TComponentRef FCapture;
  TComponentRef FDesignPress;  // the designed form the left button went down on
};

}  // namespace vcl

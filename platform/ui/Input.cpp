/*
 * Simulates a person's mouse, keyboard and menu input. Each TInputDriver method only posts a
 * closure through FApp.PostMessage, so the action runs later from the application's queue, and its
 * checks see the state at that time. Each one tests that the control is clickable, activates its
 * form, and sends the input either to a form's designer hook or to the control itself. FCapture
 * holds the control that took the last mouse press, so moves and the release go to it;
 * FDesignPress remembers the form whose designer took a left press.
 */
#include "platform/ui/Input.h"

#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"

namespace vcl {

namespace {

// Whether a person could click the control now: shown, enabled all the way
// up, on a form that no modal form blocks.
bool Clickable(const TControl* Control) { return Control->Showing() && Control->EnabledInForm(); }

// A control that is hidden or disabled ignores the click. On a form being designed the designer
// takes the click instead of the control.
void ClickControl(TControl* Control, TPoint Pos, bool Double = false) {
  if (!Clickable(Control)) return;
  TCustomForm* form = GetParentForm(Control);
  form->Activate();
  if (IDesignerHook* designer = form->Designer()) return designer->DesignClick(Control, Pos, Double);
  if (Double)
    Control->DblClick();
  else
    Control->MouseClick(Pos);
}

}  // namespace

// Descends through the controls under Pos, turning it into each child's client coordinates: Pos
// (50, 40) over a child at (10, 5) with insets of 2 becomes (38, 33). It stops at the deepest
// control found, or at Root.
TControl* ControlAtPoint(TWinControl* Root, TPoint& Pos) {
  TControl* target = Root;
  while (auto* parent = dynamic_cast<TWinControl*>(target)) {
    TControl* child = parent->ControlAtPos(Pos, true);
    if (!child) break;
    TRect in = child->BorderInsets();
    Pos = {Pos.X - child->Left() - in.Left, Pos.Y - child->Top() - in.Top};
    target = child;
  }
  return target;
}

// While a form is designed, its designer picks the menu; otherwise the control and then each
// parent in turn is tried, and AutoPopupOnly skips menus that do not pop up on their own.
TPopupMenu* FindPopupMenu(TControl* Control, bool AutoPopupOnly) {
  if (TCustomForm* form = GetParentForm(Control); form && form->Designer())
    return form->Designer()->DesignPopupMenu(Control);
  for (TControl* c = Control; c; c = c->Parent())
    if (c->PopupMenu() && (!AutoPopupOnly || c->PopupMenu()->AutoPopup())) return c->PopupMenu();
  return nullptr;
}

namespace {

// Pops the menu up at the centre of the control's client area, then clicks the visible item with
// that caption; a missing menu or item raises EInvalidOperation.
void ChooseFromPopup(TControl* Control, const std::string& Caption) {
  if (!Clickable(Control)) return;
  TPopupMenu* menu = FindPopupMenu(Control);
  if (!menu) throw EInvalidOperation("'" + Control->Name() + "' has no popup menu");
  TPoint origin = Control->ClientOriginInForm();
  menu->SetPopupComponent(Control);
  menu->Popup(origin.X + Control->ClientWidth() / 2, origin.Y + Control->ClientHeight() / 2);
  TMenuItem* item = menu->Items()->FindVisibleItem(Caption);
  if (!item) throw EInvalidOperation("The popup menu '" + menu->Name() + "' has no visible item '" + Caption + "'");
  item->Click();
}

// The point of the form's client area in the control's client area.
TPoint InControl(const TControl* Control, TPoint Point) {
  TPoint origin = Control->ClientOriginInForm();
  return {Point.X - origin.X, Point.Y - origin.Y};
}

}  // namespace

// Clicks the centre of the client area: a 75×25 control is clicked at (37, 12).
void TInputDriver::Click(TControl* Control) {
  FApp.PostMessage(Control, [Control] {
    ClickControl(Control, {Control->ClientWidth() / 2, Control->ClientHeight() / 2});
  });
}

void TInputDriver::ClickAt(TCustomForm* Form, TPoint Point) {
  FApp.PostMessage(Form, [Form, Point] {
    TPoint pos = Point;
    ClickControl(ControlAtPoint(Form, pos), pos);
  });
}

void TInputDriver::DoubleClick(TControl* Control) {
  FApp.PostMessage(Control, [Control] {
    ClickControl(Control, {Control->ClientWidth() / 2, Control->ClientHeight() / 2}, true);
  });
}

void TInputDriver::DoubleClickAt(TCustomForm* Form, TPoint Point) {
  FApp.PostMessage(Form, [Form, Point] {
    TPoint pos = Point;
    ClickControl(ControlAtPoint(Form, pos), pos, true);
  });
}

// The captured control counts only when it belongs to this form.
TControl* TInputDriver::CapturedIn(TCustomForm* Form) const {
  auto* control = static_cast<TControl*>(FCapture.Get());
  return control && GetParentForm(control) == Form ? control : nullptr;
}

void TInputDriver::MouseDown(TCustomForm* Form, TPoint Point, TMouseButton Button, TShiftState Shift) {
  FApp.PostMessage(Form, [this, Form, Point, Button, Shift] {
    TPoint pos = Point;
    TControl* control = ControlAtPoint(Form, pos);
    // Capture is dropped first, so a press that lands on nothing clickable leaves no control
    // captured.
    FCapture = TComponentRef();
    if (!Clickable(control)) return;
    if (IDesignerHook* designer = Form->Designer()) {
      // A designer takes only left presses, with the point in form coordinates rather than the
      // control's.
      if (Button != mbLeft) return;
      Form->Activate();
      FDesignPress = TComponentRef(Form);
      return designer->DesignMouseDown(control, Point, Shift);
    }
    Form->Activate();
    FCapture = TComponentRef(control);
    control->MouseDown(Button, Shift, pos);
  });
}

void TInputDriver::MouseMove(TCustomForm* Form, TPoint Point, TShiftState Shift) {
  FApp.PostMessage(Form, [this, Form, Point, Shift] {
    // A design drag comes first, then a captured control, and only then the control under the
    // pointer.
    if (FDesignPress.Get() == Form && Form->Designer()) return Form->Designer()->DesignMouseMove(Point, Shift);
    if (TControl* captured = CapturedIn(Form)) return captured->MouseMove(Shift, InControl(captured, Point));
    TPoint pos = Point;
    TControl* control = ControlAtPoint(Form, pos);
    if (Clickable(control) && !Form->Designer()) control->MouseMove(Shift, pos);
  });
}

void TInputDriver::MouseUp(TCustomForm* Form, TPoint Point, TMouseButton Button, TShiftState Shift) {
  FApp.PostMessage(Form, [this, Form, Point, Button, Shift] {
    // Ends a design press even when the form no longer has a designer, so the drag state never
    // remains.
    if (FDesignPress.Get() == Form && Button == mbLeft) {
      FDesignPress = TComponentRef();
      if (IDesignerHook* designer = Form->Designer()) return designer->DesignMouseUp(Point, Shift);
    }
    TControl* captured = CapturedIn(Form);
    FCapture = TComponentRef();
    if (captured) captured->MouseUp(Button, Shift, InControl(captured, Point));
  });
}

void TInputDriver::SelectItem(TControl* Control, int Index) {
  FApp.PostMessage(Control, [Control, Index] {
    if (!Clickable(Control)) return;
    TCustomForm* form = GetParentForm(Control);
    form->Activate();
    if (!form->Designer()) Control->SelectItem(Index);
  });
}

// The key goes to whichever form is active when the message runs, not when it was posted.
void TInputDriver::PressKey(TKeyCode Key, TShiftState Shift) {
  FApp.PostMessage(nullptr, [Key, Shift] {
    if (TCustomForm* form = Screen->ActiveForm()) form->DispatchKey(Key, Shift);
  });
}

void TInputDriver::TypeText(std::string Text) {
  FApp.PostMessage(nullptr, [Text = std::move(Text)] {
    if (TCustomForm* form = Screen->ActiveForm()) form->DispatchText(Text);
  });
}

void TInputDriver::CloseWindow(TCustomForm* Form) {
  FApp.PostMessage(Form, [Form] {
    if (Form->Showing() && Form->Enabled()) Form->Close();
  });
}

void TInputDriver::ContextHelp(TCustomForm* Form) {
  FApp.PostMessage(Form, [Form] {
    if (Form->Showing() && Form->Enabled()) Form->ContextHelp();
  });
}

void TInputDriver::ActivateWindow(TCustomForm* Form) {
  FApp.PostMessage(Form, [Form] {
    if (Form->Showing() && Form->Enabled()) Form->Activate();
  });
}

void TInputDriver::ChooseMenuItem(TControl* Control, std::string ItemCaption) {
  FApp.PostMessage(Control, [Control, Caption = std::move(ItemCaption)] { ChooseFromPopup(Control, Caption); });
}

namespace {

// Returns the menu only when it is the current menu of a form that is showing, enabled and not
// being designed; otherwise null, and the caller does nothing.
TMainMenu* MainMenuOf(TMenuItem* Item) {
  auto* menu = dynamic_cast<TMainMenu*>(Item->Menu());
  TCustomForm* form = menu ? menu->Form() : nullptr;
  if (!form || !form->Showing() || !form->Enabled() || form->Designer() || form->Menu() != menu) return nullptr;
  return menu;
}

}  // namespace

void TInputDriver::MenuClick(TMenuItem* Item) {
  FApp.PostMessage(Item, [Item] {
    if (TMainMenu* menu = MainMenuOf(Item)) {
      menu->Form()->Activate();
      menu->Choose(Item);
    }
  });
}

void TInputDriver::MenuHover(TMenuItem* Item) {
  FApp.PostMessage(Item, [Item] {
    if (TMainMenu* menu = MainMenuOf(Item)) menu->Hover(Item);
  });
}

void TInputDriver::CloseMenus(TCustomForm* Form) {
  FApp.PostMessage(Form, [Form] {
    if (Form->Menu()) Form->Menu()->CloseMenus();
  });
}

void TInputDriver::ChooseMainMenuItem(TCustomForm* Form, std::vector<std::string> Path) {
  FApp.PostMessage(Form, [Form, Path = std::move(Path)] {
    if (!Form->Showing() || !Form->Enabled() || Form->Designer()) return;
    TMainMenu* menu = Form->Menu();
    // A form whose menu bar has no height counts as having no menu bar.
    if (!menu || !Form->MenuBarHeight()) throw EInvalidOperation("'" + Form->Name() + "' has no menu bar");
    Form->Activate();
    menu->CloseMenus();
    TMenuItem* item = menu->Items();
    std::string way;
    for (const std::string& caption : Path) {
      // The captions so far, without hotkey marks, joined by " > " to name the item in error
      // messages.
      way += (way.empty() ? "" : " > ") + StripHotkey(caption);
      TMenuItem* next = item->FindVisibleItem(caption);
      if (!next) {
        // Menus opened along the way are closed before each throw, so a failed choice leaves none
        // open.
        menu->CloseMenus();
        throw EInvalidOperation("The main menu of '" + Form->Name() + "' has no visible item '" + way + "'");
      }
      if (!next->Enabled()) {
        menu->CloseMenus();
        throw EInvalidOperation("The menu item '" + way + "' is disabled");
      }
      item = next;
      // Each menu on the way opens as the mouse opens it (its OnClick runs);
      // the last item is chosen, or its menu stays open when it has one.
      menu->Choose(item);
    }
  });
}

}  // namespace vcl

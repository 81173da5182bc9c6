#pragma once
// Controls: components with a place on a parent. TControl holds what every
// control has (bounds, alignment, visibility, text, font, colour); TWinControl
// holds child controls, tab order and focus; TGraphicControl is the kind that
// never takes the focus (labels, bevels, images).
//
// Ownership: a control is owned like any component (usually by its form) and
// sits on a parent. A control that is destroyed leaves its parent first; a
// parent that is destroyed destroys the children still on it, whoever owns them.
//
// Coordinates: Left and Top are in the parent's client area. A windowed
// control's client area may be smaller than its bounds (frames, borders): see
// BorderInsets.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"

namespace vcl {

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TBasicAction;
class TActionLink;

// A call that is wrong in the control's current state (focusing a hidden
// control, showing a visible form modally).
class EInvalidOperation : public Exception {
  using Exception::Exception;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;
enum class TDragMode { dmManual, dmAutomatic };
using enum TDragMode;
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using enum TDragState;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;
enum class TControlStateFlag { csLButtonDown, csFocusing };
using enum TControlStateFlag;
using TControlState = TSet<TControlStateFlag>;

// The sides of a control that keep their distance from the same sides of
// the parent's client area when the parent is resized.
enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using enum TAnchorKind;
using TAnchors = TSet<TAnchorKind>;
inline constexpr TAnchors DefaultAnchors{akLeft, akTop};

const TEnumNames& AlignNames();
const TEnumNames& AnchorNames();
const TEnumNames& AlignmentNames();
const TEnumNames& DragModeNames();

using TKeyEvent = TEvent<TObject*, TKeyCode&, TShiftState>;
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;

class TControl;

// Limits to a control's size, in pixels; 0 sets no limit. Every change of
// the control's bounds is kept within them.
class TSizeConstraints : public TPersistent {
  VCL_CLASS(TSizeConstraints, TPersistent)

public:
  explicit TSizeConstraints(TControl* Control) : FControl(Control) {}

  int MinWidth() const { return FMinWidth; }
  int MinHeight() const { return FMinHeight; }
  int MaxWidth() const { return FMaxWidth; }
  int MaxHeight() const { return FMaxHeight; }
  void SetMinWidth(int Value) { Change(FMinWidth, Value); }
  void SetMinHeight(int Value) { Change(FMinHeight, Value); }
  void SetMaxWidth(int Value) { Change(FMaxWidth, Value); }
  void SetMaxHeight(int Value) { Change(FMaxHeight, Value); }
  // Whether any limit is set.
  bool Limits() const { return FMinWidth || FMinHeight || FMaxWidth || FMaxHeight; }
  // Brings a size within the limits; a minimum wins over a smaller maximum.
  void Constrain(int& Width, int& Height) const;
  void Assign(TPersistent* Source) override;

private:
  void Change(int& Field, int Value);

  TControl* FControl;
  int FMinWidth = 0;
  int FMinHeight = 0;
  int FMaxWidth = 0;
  int FMaxHeight = 0;
};

class TControl : public TComponent {
  VCL_CLASS(TControl, TComponent)

public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  // ---- bounds and alignment ----
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& Rect) { SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()); }
  // What lies between the bounds and the client area (frames, borders).
  virtual TRect BorderInsets() const { return {}; }
  TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  // The client area's origin in the coordinates of the form's client area.
  TPoint ClientOriginInForm() const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  // ---- anchors and size constraints ----
  // When the parent's client area changes size, a control that is not
  // aligned keeps the distance of its anchored sides from the parent's:
  // anchored left and right it stretches, right only it moves; anchored on
  // neither side it keeps its centre where it was relative to the middle.
  // The distances are those the control had when it was last placed.
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  // Made on first use.
  TSizeConstraints* Constraints() const;
  void SetConstraints(TSizeConstraints* Value) { Constraints()->Assign(Value); }
  bool HasConstraints() const;

  // ---- visibility and state ----
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so is every parent up to a form that is shown.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  // Enabled, and so is every parent up to the form: whether it takes input.
  bool EnabledInForm() const;
  // Enabled, and so is every parent below the form: whether it is drawn
  // enabled. A disabled form (one beneath a modal form) refuses input, but
  // its controls keep their look.
  bool ShownEnabled() const;
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlStateFlag Flag, bool On);

  // ---- text, font, colour ----
  // Caption and Text are one value: buttons and labels show it as a caption,
  // edit boxes as their text.
  const std::string& Caption() const { return FText; }
  void SetCaption(const std::string& Value) { SetText(Value); }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }

  // ---- z-order and painting ----
  void BringToFront();
  void SendToBack();
  // Marks what the control shows to be painted again (Damage.h): the whole
  // control, or a part of it in its own coordinates (from its top-left
  // corner). A control that is not shown marks nothing.
  virtual void Invalidate();
  void InvalidateRect(const TRect& Rect);
  // Asks the display to repaint the control's form at once.
  virtual void Update();
  void Repaint() { Update(); }

  // ---- input ----
  // Runs OnClick; controls add their own effect (a button's modal result).
  virtual void Click();
  // A mouse click at a point of the control's client area, as a user makes it.
  virtual void MouseClick(TPoint Pos);
  // The second click of a double click (the first came as a click): runs OnDblClick.
  virtual void DblClick();
  // The accelerator Key (a letter or digit code) was typed with Alt; true
  // when this control answers it.
  virtual bool DialogChar(TKeyCode Key);
  // Enter or Escape reached the form; true when this control answers it.
  virtual bool DialogKey(TKeyCode Key, TShiftState Shift);
  // A mouse button goes down, the mouse moves, the button goes up: each at a
  // point of the control's client area. The control the button went down on
  // hears every move and the release that follow, wherever the mouse is. A
  // press and release at one place also come as a whole click (MouseClick);
  // these are for what a click cannot say: dragging a selection or a thumb.
  virtual void MouseDown(TMouseButton, TShiftState, TPoint) {}
  virtual void MouseMove(TShiftState, TPoint) {}
  virtual void MouseUp(TMouseButton, TShiftState, TPoint) {}
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  virtual void DragDrop(TObject* Source, int X, int Y);

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }
  const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(const TNotifyEvent& Value) { FOnDblClick = Value; }
  const TNotifyEvent& OnResize() const { return FOnResize; }
  void SetOnResize(const TNotifyEvent& Value) { FOnResize = Value; }
  const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
  void SetOnDragOver(const TDragOverEvent& Value) { FOnDragOver = Value; }
  const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
  void SetOnDragDrop(const TDragDropEvent& Value) { FOnDragDrop = Value; }

  // ---- what scripts see and do ----
  // Whether a click does something (a button, an edit box): such a control
  // wins over one that does not when a script names a caption both show.
  virtual bool ReactsToClicks() const { return false; }
  // The state a dump shows after the caption, beyond disabled and focused:
  // each word with a space before it (" checked", " default").
  virtual void ScriptStates(std::string& States) const;
  // Lines a dump shows below the control, one level deeper (a list's items).
  virtual void ScriptLines(std::vector<std::string>& Lines) const;
  // What a script's select line may pick: a list's lines, a page control's
  // tabs; none for most controls.
  virtual std::vector<std::string> ScriptItems() const { return {}; }
  // Picks item Index of ScriptItems as a person would with the mouse.
  virtual void SelectItem(int Index);

  // ---- action ----
  // The action whose caption, state and OnExecute the control takes (ActnList.h):
  // a click runs the action unless OnClick is set to a handler of its own.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);

  // ---- form reading and writing ----
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using TRemovalsOnly = TControl;
  void Loaded() override;

protected:
  // Replaces Count bytes of the text at Pos in place, as SetText would set
  // the whole: typing costs what is typed, not the length of the text.
  void ReplaceText(std::size_t Pos, std::size_t Count, std::string_view With);
  // The part of the control (its own coordinates) that shows its text: what
  // a change of the text invalidates. The whole control unless it says less.
  virtual TRect TextRect() const { return {0, 0, FWidth, FHeight}; }
  // The focused control of the form changed; a control whose look depends on
  // which one has the focus (a default button's frame) invalidates itself.
  virtual void FormFocusMoved() {}
  // Hooks for changes of the control's own values.
  virtual void TextChanged() {}
  virtual void FontChanged() {}
  virtual void ColorChanged() {}
  virtual void VisibleChanged();
  virtual void EnabledChanged();
  virtual void Resized();
  // The parent's font or colour changed; adopt it when ParentFont/ParentColor.
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  // An aligned control changed in a way that moves its siblings.
  void RequestAlign();
  // The action changed (or was set): take its caption, enabled, visible and hint.
  virtual void ActionChange(TBasicAction& Sender);

private:
  friend class TWinControl;
  friend class TCustomForm;
  friend class TSizeConstraints;
  struct TLayout;
  TLayout& Layout() const;
  // Notes the bounds and the parent's client size that anchoring starts from.
  void NoteAnchorBase();
  // Places the control for the parent's new client size by its anchors.
  void ApplyAnchors(int ParentWidth, int ParentHeight);
  void FontChangedEvent(TObject* Sender);
  // Applies the parent's font without turning ParentFont off.
  void AdoptParentFont();
  void AdoptParentColor();
  // The parent's controls and showing controls are both in z-order: a control
  // is found in them by its place, not by a scan.
  static void EraseInZOrder(std::vector<TControl*>& List, TControl* AControl);
  // Drops the popup menu when AComponent is it.
  void ForgetPopupMenu(TComponent* AComponent);
  // Adds Rect (the control's coordinates) to the damage of its form, clipped
  // by the control and the client areas of its parents; whether the control
  // itself is visible is the caller's question.
  void DamagePlace(TRect Rect) const;

  // First, beside what a notice reads of the component part: a removal
  // notice reads it of every control.
  TPopupMenu* FPopupMenu = nullptr;
  TWinControl* FParent = nullptr;
  std::int64_t FZ = 0;  // the place in the parent's z-order: higher is nearer the front
  bool FShown = false;  // in the parent's FShowing
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors = DefaultAnchors;
  // Constraints and the anchoring base; only controls that use them have one.
  mutable std::unique_ptr<TLayout> FLayout;
  bool FVisible = true;
  bool FEnabled = true;
  TControlState FControlState;
  std::string FText;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FAdoptingFont = false;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TDragMode FDragMode = dmManual;
  TNotifyEvent FOnClick;
  TNotifyEvent FOnDblClick;
  TNotifyEvent FOnResize;
  TDragOverEvent FOnDragOver;
  TDragDropEvent FOnDragDrop;
  std::unique_ptr<TActionLink> FActionLink;
};

// Inline, as the inherited one is: every control hears every removal among its
// siblings, and most do nothing with it.
inline void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && FPopupMenu) ForgetPopupMenu(AComponent);
}

// A control that never takes the focus and has no children.
class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)

public:
  using TControl::TControl;
};

class TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)

public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // ---- children ----
  // Child controls in z-order, the bottom one first.
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const;
  // True for this control and every control on it, however deep.
  bool ContainsControl(const TControl* Control) const;
  // The visible child at a point of the client area: windowed children above
  // the others, the top one first; disabled ones only when asked for.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled = false) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);

  // ---- alignment ----
  // The area aligned children share: the client area less what the control
  // keeps for itself (a panel's border width and bevels).
  virtual TRect AlignRect() const { return ClientRect(); }
  void Realign();
  // Between these calls changes do not re-align; the outermost EnableAlign does.
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();

  // ---- tab order and focus ----
  int TabOrder() const;
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  // The windowed children in tab order.
  const std::vector<TWinControl*>& TabList() const { return FTabList; }
  // The visible children, back to front.
  const std::vector<TControl*>& ShownControls() const { return FShowing; }
  // Every windowed control on this one, each before its own children, in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  // The control after (or before) CurControl in tab order, wrapping at the end;
  // null when none fits.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  // Visible and enabled, and so is every parent up to the form.
  virtual bool CanFocus() const;
  // Raises EInvalidOperation when the control cannot take the focus. On a form
  // that is not shown, the control becomes the form's ActiveControl and gets
  // the focus when the form is shown.
  void SetFocus();
  bool Focused() const;

  // ---- keyboard ----
  // Whether the control handles Key itself rather than leaving it to the
  // dialog rules (an edit box keeps the arrow keys).
  virtual bool WantsKey(TKeyCode Key, TShiftState Shift) const;
  // The control's own reaction to a key that reached it.
  virtual void KeyDown(TKeyCode& Key, TShiftState Shift);
  // Typed text, one character (one UTF-8 sequence) at a time.
  virtual void KeyPress(std::string_view Character);
  // The focus arrives or leaves.
  virtual void DoEnter();
  virtual void DoExit();
  // A control that sees this one's keys first (an up-down control steps its
  // associate with the arrow keys); null again when that control goes.
  TWinControl* KeyBuddy() const;
  void SetKeyBuddy(TWinControl* Value) { FKeyBuddy = TComponentRef(Value); }
  // A key of a control whose KeyBuddy this is, before that control's own
  // handling; setting Key to 0 takes it.
  virtual void BuddyKeyDown(TKeyCode& /*Key*/, TShiftState /*Shift*/) {}

  const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
  void SetOnKeyDown(const TKeyEvent& Value) { FOnKeyDown = Value; }
  const TNotifyEvent& OnEnter() const { return FOnEnter; }
  void SetOnEnter(const TNotifyEvent& Value) { FOnEnter = Value; }
  const TNotifyEvent& OnExit() const { return FOnExit; }
  void SetOnExit(const TNotifyEvent& Value) { FOnExit = Value; }

  // ---- form reading and writing ----
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  void Loaded() override;

protected:
  // Places the aligned children in the order top, bottom, left, right, client;
  // AControl, when given, goes first among controls of its alignment that tie.
  virtual void AlignControls(TControl* AControl, TRect Rect);
  void Resized() override;
  void FontChanged() override;
  void ColorChanged() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  // Controls that take the focus when they are clicked.
  virtual bool TakesFocusOnClick() const { return false; }
  // Takes the focus as a click does (csLButtonDown while it moves).
  void FocusByMouse();
  void MouseClick(TPoint Pos) override;

private:
  friend class TControl;
  // Aligns the children again, AControl (which moved) first among equals.
  void AlignControl(TControl* AControl);
  // Moves the anchored children for the current client size.
  void AnchorControls();
  void FixupTabList();
  void ReindexTabList() const;
  void RemoveFocus();
  // Keeps AControl's place in FShowing in step with its visibility and z-order.
  void UpdateShowing(TControl* AControl);

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  // The visible children in z-order, so that alignment and the focus pass
  // over hidden ones (a wizard's thousands of hidden pages) without a look.
  std::vector<TControl*> FShowing;
  std::int64_t FFrontZ = 0;
  std::int64_t FBackZ = 0;
  mutable int FTabIndex = -1;      // this control's place in its parent's FTabList
  mutable bool FTabIndexStale = false;  // a child left FTabList: its indices wait for the next look
  bool FTabStop = false;
  int FTabOrderRead = -1;  // a TabOrder read from a form description, placed when loading ends
  int FAlignLevel = 0;
  bool FAligning = false;
  TComponentRef FKeyBuddy;
  TKeyEvent FOnKeyDown;
  TNotifyEvent FOnEnter;
  TNotifyEvent FOnExit;
};

// The form a control sits on (the top of its parents), or null.
TCustomForm* GetParentForm(const TControl* Control);

}  // namespace vcl

#pragma once
// Forms: top-level windows with a caption, a frame, an active control, and
// the show / modal show / close life of a dialog.
//
// Creating a form of a class that has form descriptions takes two steps,
// because a C++ constructor cannot know the most-derived class (whose
// descriptions and published fields count) while a base constructor runs:
//
//   1. the constructors, `new TMyForm(owner)`: members only. A form built this
//      way alone is an empty form that reads nothing (the platform's CreateNew);
//   2. Construct(): runs the virtual InitializeForm(), whose base reads the
//      descriptions of the form's classes, from the first class below TForm
//      down to its own, ancestors first, with one reader, so Loaded runs once
//      at the end. A descendant overrides it for what its constructor does
//      with the components read, calling the inherited one first. OnCreate
//      runs last.
//
// TCustomForm::Create<TMyForm>(owner) and Application->CreateForm<TMyForm>()
// do both steps and free the form again when the second one fails. The
// description of a class is the form resource named after it in capitals
// (TMYFORM, platform/core/Resources.h); every class from the first below
// TForm down to the form's own needs one (EResNotFound otherwise).
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/FormReader.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Damage.h"
#include "platform/ui/Images.h"

namespace vcl {

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;
// Edit boxes, list boxes and panels have a border or none.
using TBorderStyle = TFormBorderStyle;
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using enum TBorderIcon;
using TBorderIcons = TSet<TBorderIcon>;
enum class TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
using enum TPosition;
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
using enum TFormStyle;
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;
enum class TFormStateFlag { fsCreating, fsShowing, fsModal, fsActivated };
using enum TFormStateFlag;
using TFormState = TSet<TFormStateFlag>;

const TEnumNames& BorderStyleNames();  // bsNone and bsSingle, for controls

// The result of a modal show.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                              mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

class TPopupMenu;
class TMainMenu;

// The form designer's side of a form being designed. The controls of such a
// form keep still: the clicks, keys and right clicks that reach the form go
// to its designer instead, and closing its window is the designer's affair.
class IDesignerHook {
public:
  virtual ~IDesignerHook() = default;
  // A click (or the second click of a double click) on Sender, at Pos of
  // its client area.
  virtual void DesignClick(TControl* Sender, TPoint Pos, bool Double) = 0;
  virtual void DesignKey(TKeyCode Key, TShiftState Shift) = 0;
  // The menu a right click on Sender opens, filled for Sender; null for none.
  virtual TPopupMenu* DesignPopupMenu(TControl* Sender) = 0;
  // The close box of the form's frame.
  virtual void DesignClose() = 0;
  // Whether the control carries selection marks.
  virtual bool IsSelected(const TControl* Control) const = 0;
  // The left button pressed on Sender, moved and released, at points of the
  // form's client area; the click the press makes still comes to DesignClick.
  virtual void DesignMouseDown(TControl* /*Sender*/, TPoint /*InForm*/, TShiftState /*Shift*/) {}
  virtual void DesignMouseMove(TPoint /*InForm*/, TShiftState /*Shift*/) {}
  virtual void DesignMouseUp(TPoint /*InForm*/, TShiftState /*Shift*/) {}
};

class TCustomForm : public TWinControl {
  VCL_CLASS(TCustomForm, TWinControl)

public:
  // An empty form: reads no description (see the top of this header).
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  // OnDestroy runs here, before any destructor, while the form is whole.
  void BeforeDestruction() override;

  // Both steps of creation; the owner owns the form.
  template <class F>
  static F* Create(TComponent* AOwner) {
    static_assert(std::is_base_of_v<TCustomForm, F>);
    F* form = new F(AOwner);
    ConstructOrFree(form);
    return form;
  }
  // The same for a class known by its class information; it must derive from
  // TCustomForm and be constructible with an owner.
  static TCustomForm* Create(TClass FormClass, TComponent* AOwner);
  // The second step. When it raises, the form is half made: free it.
  void Construct();
  // Construct, freeing the form when it raises.
  static void ConstructOrFree(TCustomForm* Form);
  // Both steps for the form designer: an instance of FormClass, in the
  // designing state, that reads Description after its class's own ones.
  // Description is the form of a class derived from FormClass that exists
  // only in its source; its handlers are kept by name and never called. It
  // is read with the design-time rule (FormReader.h): what no registration
  // knows is kept and told to Report.
  static TCustomForm* CreateForDesign(TClass FormClass, const TFormObject& Description, TUnknownReport Report = {});

  // ---- the window ----
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  // Keeps the outer size; the client area is what the new frame leaves.
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  TIcon* Icon() const { return FIcon.get(); }
  void SetIcon(TIcon* Value) { FIcon->Assign(Value); }
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value) { FAutoScroll = Value; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int Value) { FTextHeight = Value; }
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
  // The frame (border and caption bar) of the border style, classic metrics,
  // and the menu bar below the caption.
  TRect BorderInsets() const override;

  // ---- the menu bar ----
  // The main menu shown as the form's menu bar; the client area gives it
  // MenuBarHeight() at the top. Setting one keeps the outer size, except while
  // the form is read when it stores its client size (AutoScroll false).
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  // 0 without a menu bar (no menu, or none of its items visible).
  int MenuBarHeight() const;

  // ---- focus ----
  TWinControl* ActiveControl() const { return FActiveControl; }
  // Raises EInvalidOperation for a control of another form or, unless the
  // form is being read, one that cannot take the focus.
  void SetActiveControl(TWinControl* Control);
  void FocusControl(TWinControl* Control);
  // The control that has the focus now: the active control once the form is active.
  TWinControl* FocusedControl() const { return FFocusedControl; }
  // Drops the focus when Control (or a control on it) had it: the control
  // is leaving, or can no longer take the focus.
  void DefocusControl(TControl* Control);
  // The form that takes keyboard input (Screen->ActiveForm()).
  bool Active() const;

  // ---- showing and closing ----
  void Show();
  void Hide();
  // Shows the form and runs a message loop until ModalResult is set and the
  // close query allows it; returns the modal result. A loop that has no
  // input to wait for (none queued, no display) raises EInvalidOperation
  // naming the form.
  virtual int ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // A modal form gets ModalResult mrCancel; another asks CloseQuery, runs
  // OnClose, then hides, frees (later, from the message loop), minimizes or
  // stays as the close action says. Closing the main form ends the application.
  void Close();
  virtual bool CloseQuery();
  // Help for what is on the form: F1, or the help box of the frame. True
  // when the form gave help; the base gives none.
  virtual bool ContextHelp() { return false; }
  // Frees the form from the message loop, once the handler that asks is done.
  void Release();
  TFormState FormState() const { return FFormState; }

  // ---- design ----
  // The designer of a form being designed, or null. Not owned: a designer
  // sets it to null before it goes. While it is set, the form runs none of
  // its own events (OnShow, OnActivate, OnCloseQuery, ...) and takes no focus.
  IDesignerHook* Designer() const { return FDesigner; }
  void SetDesigner(IDesignerHook* Value) { FDesigner = Value; }

  // ---- painting (Damage.h) ----
  // Adds a rectangle of the form's picture (frame included) to what must be
  // painted again; the display hears of the first since it last took them.
  // A form that is not shown gathers nothing: it is painted whole when shown.
  void AddDamage(const TRect& Rect);
  // Whether anything waits to be painted. (A designer's selection marks lie
  // inside the controls they mark: it damages those when the selection moves.)
  bool Damaged() const { return !FDamage.Empty(); }
  // The rectangles to paint, handed over to the display that paints them.
  std::vector<TRect> TakeDamage();
  // Repaints at once.
  void Update() override;

  // ---- keyboard input, as the input driver delivers it ----
  // KeyPreview, the OnKeyDown of the focused control, popup menu shortcuts,
  // the dialog keys (Tab, Enter, Escape, arrows, Alt+letter), then the
  // focused control's own handling.
  void DispatchKey(TKeyCode Key, TShiftState Shift);
  // Typed text goes to the focused control, a character at a time.
  void DispatchText(std::string_view Text);
  // Makes this form the active one (a click on it does).
  void Activate();

  const TNotifyEvent& OnActivate() const { return FOnActivate; }
  void SetOnActivate(const TNotifyEvent& Value) { FOnActivate = Value; }
  const TCloseEvent& OnClose() const { return FOnClose; }
  void SetOnClose(const TCloseEvent& Value) { FOnClose = Value; }
  const TCloseQueryEvent& OnCloseQuery() const { return FOnCloseQuery; }
  void SetOnCloseQuery(const TCloseQueryEvent& Value) { FOnCloseQuery = Value; }
  const TNotifyEvent& OnCreate() const { return FOnCreate; }
  void SetOnCreate(const TNotifyEvent& Value) { FOnCreate = Value; }
  const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
  void SetOnDeactivate(const TNotifyEvent& Value) { FOnDeactivate = Value; }
  const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
  void SetOnDestroy(const TNotifyEvent& Value) { FOnDestroy = Value; }
  const TNotifyEvent& OnHide() const { return FOnHide; }
  void SetOnHide(const TNotifyEvent& Value) { FOnHide = Value; }
  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(const TNotifyEvent& Value) { FOnShow = Value; }

  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using TRemovalsOnly = TCustomForm;

protected:
  // The part of construction that needs the components read; see the top of
  // this header. The base reads the descriptions.
  virtual void InitializeForm();
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  void VisibleChanged() override;
  // The caption bar.
  TRect TextRect() const override;

private:
  friend class TScreen;
  // The focus moved from Old to New: their focus marks and the default frames.
  void FocusMoved(TWinControl* Old, TWinControl* New);
  // The form became active or inactive: the caption bar and the focus mark.
  void InvalidateActivation();
  void UpdateShowing();
  void CloseModal();
  void PlaceOnFirstShow();
  void SyncFocus();
  bool HandleDialogKey(TKeyCode Key, TShiftState Shift);
  bool IsPopupShortCut(TKeyCode Key, TShiftState Shift);
  // The menu bar's keys: F10 and Alt alone, and every key while it is in use.
  bool HandleMenuKey(TKeyCode Key, TShiftState Shift);
  void Activated();
  void Deactivated();
  void RunGuarded(void (TCustomForm::*Step)());

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  TFormStyle FFormStyle = fsNormal;
  TWindowState FWindowState = wsNormal;
  std::unique_ptr<TIcon> FIcon;
  bool FKeyPreview = false;
  bool FAutoScroll = true;
  bool FScaled = true;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
  bool FOldCreateOrder = false;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;  // the control that was told of its focus
  TModalResult FModalResult = mrNone;
  TFormState FFormState;
  bool FPlaced = false;
  const TFormObject* FDesigned = nullptr;  // while a form for the designer is constructed
  const TUnknownReport* FDesignReport = nullptr;
  IDesignerHook* FDesigner = nullptr;
  TMainMenu* FMenu = nullptr;
  TDamage FDamage;
  TNotifyEvent FOnActivate;
  TCloseEvent FOnClose;
  TCloseQueryEvent FOnCloseQuery;
  TNotifyEvent FOnCreate;
  TNotifyEvent FOnDeactivate;
  TNotifyEvent FOnDestroy;
  TNotifyEvent FOnHide;
  TNotifyEvent FOnShow;
};

class TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)

public:
  using TCustomForm::TCustomForm;
};

// The forms of the program, in creation order, and which one is active.
class TScreen {
public:
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int Index) const;
  // The active form: the visible form activated last; null when none is shown.
  TCustomForm* ActiveForm() const;
  TWinControl* ActiveControl() const;
  TCustomForm* FindForm(std::string_view Name) const;

  // The desktop size, which centred forms are placed in; a display sets it.
  int Width() const { return FSize.cx; }
  int Height() const { return FSize.cy; }
  void SetSize(TSize Size) { FSize = Size; }

private:
  friend class TCustomForm;
  void AddForm(TCustomForm* Form) { FForms.push_back(Form); }
  void RemoveForm(TCustomForm* Form);
  void Activate(TCustomForm* Form);
  // The next visible form becomes active after Form was hidden.
  void FormHidden(TCustomForm* Form);
  // The active form came or went where there was none or is none now.
  void InvalidateCaptions();

  std::vector<TCustomForm*> FForms;
  std::vector<TCustomForm*> FActivation;  // visible forms, the one activated last at the back
  TSize FSize{1024, 768};
};

extern TScreen* Screen;

// A part of a form designed on its own and placed on forms: a root class as a
// form is, and a control on a form, where its description stands as an
// `inline` block.
class TFrame : public TWinControl {
  VCL_CLASS(TFrame, TWinControl)

public:
  explicit TFrame(TComponent* AOwner);
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value) { FAutoScroll = Value; }
  // As the root of its description it lists the components it owns.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

private:
  bool FAutoScroll = true;
};

}  // namespace vcl

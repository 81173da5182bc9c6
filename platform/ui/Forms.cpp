/*
 * Implements top-level forms and the screen that tracks them: two-step creation (constructor, then
 * Construct reading the descriptions and running OnCreate), showing and hiding, focus, keyboard
 * dispatch, modal loops and closing. Each TCustomForm adds itself to Screen when constructed and
 * removes itself in its destructor. Screen keeps the forms in creation order plus an activation
 * stack whose back is the active form. Showing a form pushes it onto that stack through Activate,
 * which calls Deactivated on the old form and Activated on the new one, and Activated then brings
 * the focused control in line with the active control. Keys from the input driver enter at
 * DispatchKey and pass through menu, preview, shortcut and dialog-key stages before reaching the
 * focused control.
 */
#include "platform/ui/Forms.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/FormStreaming.h"
#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Published.h"
#include "platform/ui/Utf8Text.h"

namespace vcl {

namespace {

// Names for TFormBorderStyle, listed in the order the enum declares its values; the other name
// tables below follow their enums the same way.
const TEnumNames& FormBorderStyleNames() {
  static const TEnumNames names = {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};
  return names;
}
const TEnumNames& BorderIconNames() {
  static const TEnumNames names = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
  return names;
}
const TEnumNames& PositionNames() {
  static const TEnumNames names = {"poDesigned",     "poDefault",       "poDefaultPosOnly", "poDefaultSizeOnly",
                                   "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};
  return names;
}
const TEnumNames& FormStyleNames() {
  static const TEnumNames names = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
  return names;
}
const TEnumNames& WindowStateNames() {
  static const TEnumNames names = {"wsNormal", "wsMinimized", "wsMaximized"};
  return names;
}

// Classic window metrics at 96 dots per inch.
constexpr int kCaptionHeight = 19;
// Frame width of the fixed border styles; kSizingFrame is the wider frame of bsSizeable and
// bsSizeToolWin (see BorderInsets).
constexpr int kFixedFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kMenuBarHeight = 19;

// Raised by SetActiveControl when CanFocus rejects a control outside loading.
constexpr char kCannotFocus[] = "Cannot focus a disabled or invisible window";

// Stored predicates for the size properties: an AutoScroll form stores Width and Height, any other
// stores ClientWidth and ClientHeight, so exactly one pair is written.
bool StoredWithFormSize(const TObject& o) { return static_cast<const TCustomForm&>(o).AutoScroll(); }
bool StoredWithClientSize(const TObject& o) { return !static_cast<const TCustomForm&>(o).AutoScroll(); }

// Name used in error messages: the component's Name, or its class name when it has none.
std::string Describe(const TComponent* c) { return c->Name().empty() ? c->ClassName() : c->Name(); }

}  // namespace

// For controls that have only a border or none; the two names match the first two TFormBorderStyle
// values.
const TEnumNames& BorderStyleNames() {
  static const TEnumNames names = {"bsNone", "bsSingle"};
  return names;
}

// TCustomForm publishes nothing of its own; TForm below publishes what a stored form carries.
VCL_PUBLISHED(TCustomForm) {}

VCL_PUBLISHED(TForm) {
  // A form stores its outer size, or its client size when it does not scroll.
  p.Integer("Width", &TControl::Width, &TControl::SetWidth).Stored(StoredWithFormSize);
  p.Integer("Height", &TControl::Height, &TControl::SetHeight).Stored(StoredWithFormSize);
  p.Reference("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  p.Boolean("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll).Default(true);
  p.Set("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, BorderIconNames())
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  p.Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, FormBorderStyleNames())
      .Default(bsSizeable);
  published::Caption(p);
  p.Integer("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight).Stored(StoredWithClientSize);
  p.Integer("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth).Stored(StoredWithClientSize);
  published::Color(p);  // a form always stores its colour
  published::Enabled(p);
  published::Font(p);
  p.Enum("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, FormStyleNames()).Default(fsNormal);
  published::Hint(p);
  p.Object("Icon", &TCustomForm::Icon);
  p.Reference("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
  p.Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
  p.Boolean("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder);
  // ParentFont defaults to false for a form, matching the SetParentFont(false) of the constructor.
  published::ParentFont(p, false);
  p.Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
  published::PopupMenu(p);
  p.Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, PositionNames()).Default(poDesigned);
  p.Boolean("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true);
  published::ShowHint(p);
  p.Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight);
  // Visible defaults to false, as the constructor sets it; a stored True makes Construct show the
  // form once it is made.
  published::Visible(p, false);
  p.Enum("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, WindowStateNames()).Default(wsNormal);
  p.Event("OnActivate", &TCustomForm::OnActivate, &TCustomForm::SetOnActivate);
  published::OnClick(p);
  p.Event("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose);
  p.Event("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::SetOnCloseQuery);
  p.Event("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate);
  p.Event("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::SetOnDeactivate);
  p.Event("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::SetOnDestroy);
  p.Event("OnHide", &TCustomForm::OnHide, &TCustomForm::SetOnHide);
  published::OnKeyDown(p);
  published::OnResize(p);
  p.Event("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow);
}

// ---- creation and destruction ------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), FIcon(std::make_unique<TIcon>()) {
  // A new form starts hidden, with its own font and the button-face colour, 320 by 240 at the
  // origin. Registering with Screen here gives FormCount and Forms their creation order.
  SetVisible(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  Screen->AddForm(this);
}

void TCustomForm::BeforeDestruction() {
  TWinControl::BeforeDestruction();
  // The base runs first, then OnDestroy, before any destructor body, so the handler still sees the
  // derived parts and the components.
  DoDestroy();
}

TCustomForm::~TCustomForm() {
  // A form that was not freed with delete (one on the stack) is marked here,
  // so that the controls going below do not report to the departed form.
  Destroying();
  // The focus pointers are dropped before the child controls go, so nothing later follows them to
  // a freed control.
  FActiveControl = nullptr;
  FFocusedControl = nullptr;
  // The menu may be among the components freed below, when this form is no longer one.
  if (FMenu) FMenu->FForm = nullptr;
  // Both checks let a form outlive the application or screen objects; RemoveForm also drops the
  // form from the activation stack.
  if (Application) Application->Display().FormDestroyed(*this);
  if (Screen) Screen->RemoveForm(this);
}

TCustomForm* TCustomForm::Create(TClass FormClass, TComponent* AOwner) {
  // A null class, one not derived from TCustomForm, or one without a factory is rejected before
  // anything is created; the factory makes the instance and ConstructOrFree runs the second step.
  if (!FormClass || !FormClass->InheritsFrom(TCustomForm::StaticClass()) || !FormClass->create)
    throw EInvalidOperation(std::string("Cannot create a form of class ") + (FormClass ? FormClass->name : "nil"));
  auto* form = static_cast<TCustomForm*>(FormClass->create(AOwner));
  ConstructOrFree(form);
  return form;
}

void TCustomForm::ConstructOrFree(TCustomForm* Form) {
  // On any exception from Construct, the half-made form is deleted and the exception goes on, so a
  // failed Create returns nothing.
  try {
    Form->Construct();
  } catch (...) {
    delete Form;
    throw;
  }
}

void TCustomForm::Construct() {
  // Guards against Construct being entered again while the form's descriptions are still being
  // read.
  if (FFormState.Contains(fsCreating))
    throw EInvalidOperation("The form " + Describe(this) + " is being created already");
  // fsCreating is set only around InitializeForm: VisibleChanged ignores Visible while it is set,
  // and it is cleared before OnCreate so the handler sees a made form. If InitializeForm throws,
  // the flag stays set, but ConstructOrFree frees the form.
  FFormState.Include(fsCreating);
  InitializeForm();
  FFormState.Exclude(fsCreating);
  DoCreate();
  // A description that says Visible = True shows the form once it is made.
  UpdateShowing();
}

void TCustomForm::InitializeForm() {
  TReadOptions options;
  // Only the designer path sets FDesigned. The description is then read with the design-time
  // options, and unknown entries go to FDesignReport, or to a default report when none is set.
  if (FDesigned) options = TReadOptions::DesignTime(FDesignReport ? *FDesignReport : TUnknownReport());
  // The description chain starts below TForm for TForm descendants and below TCustomForm
  // otherwise.
  InitInheritedComponent(this, InheritsFrom(TForm::StaticClass()) ? TForm::StaticClass() : TCustomForm::StaticClass(),
                         FDesigned, std::move(options));
}

TCustomForm* TCustomForm::CreateForDesign(TClass FormClass, const TFormObject& Description, TUnknownReport Report) {
  if (!FormClass->InheritsFrom(TCustomForm::StaticClass()) || !FormClass->create)
    throw EInvalidOperation(std::string(FormClass->name) + " is no form class that can be designed");
  auto* form = static_cast<TCustomForm*>(FormClass->create(nullptr));
  // Designing is set before Construct, so the components being read see the form in the designing
  // state.
  form->SetDesigning(true);
  // Both pointers refer to the caller's Description and to this call's Report. They hold only for
  // the duration of ConstructOrFree and are cleared right after it.
  form->FDesigned = &Description;
  form->FDesignReport = &Report;
  ConstructOrFree(form);
  form->FDesigned = nullptr;
  form->FDesignReport = nullptr;
  return form;
}

void TCustomForm::DoCreate() {
  if (!FOnCreate) return;
  try {
    FOnCreate(this);
  } catch (...) {
    // An exception from OnCreate is reported through Application and does not fail construction,
    // so the form survives it.
    Application->HandleException(this);
  }
}

void TCustomForm::DoDestroy() {
  // No OnDestroy runs for a form being designed. Its exception is reported when an Application
  // exists and is dropped otherwise, so destruction always goes on.
  if (!FOnDestroy || FDesigner) return;
  try {
    FOnDestroy(this);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}

// ---- the window ----------------------------------------------------------------

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The outer size stays; the client area is what the new frame leaves.
  Realign();
  Invalidate();
}

// These setters only store and repaint: BorderInsets depends on the border style alone, not on
// icons, form style or window state.
void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  FBorderIcons = Value;
  Invalidate();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  FFormStyle = Value;
  Invalidate();
}

void TCustomForm::SetWindowState(TWindowState Value) {
  FWindowState = Value;
  Invalidate();
}

// Example: bsSizeable with a visible menu bar gives a top of 4 + 19 + 19 = 42 and 4 on the other
// sides. bsDialog without a menu gives 3, 22, 3, 3. bsNone keeps only the menu bar at the top.
TRect TCustomForm::BorderInsets() const {
  const int bar = MenuBarHeight();
  switch (FBorderStyle) {
    case bsNone: return {0, bar, 0, 0};
    case bsSizeable:
    case bsSizeToolWin: return {kSizingFrame, kSizingFrame + kCaptionHeight + bar, kSizingFrame, kSizingFrame};
    // Covers bsSingle, bsDialog and bsToolWindow: the fixed frame with a full caption bar.
    default: return {kFixedFrame, kFixedFrame + kCaptionHeight + bar, kFixedFrame, kFixedFrame};
  }
}

// ---- the menu bar ----------------------------------------------------------------

int TCustomForm::MenuBarHeight() const {
  // The bar takes room only when the menu has visible items; a menu without any leaves the client
  // area at full height.
  return FMenu && HasSubMenu(*FMenu->Items()) ? kMenuBarHeight : 0;
}

void TCustomForm::SetMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  // The client height is taken before the swap, so a form being read can keep it after the bar
  // appears or goes.
  const int clientHeight = ClientHeight();
  if (FMenu) {
    // The old menu closes any open dropdowns and forgets the form.
    FMenu->CloseMenus();
    FMenu->FForm = nullptr;
  }
  FMenu = Value;
  if (FMenu) {
    // A menu belongs to one form: taking it from another form first clears that form's menu, which
    // realigns that form.
    if (FMenu->FForm && FMenu->FForm != this) FMenu->FForm->SetMenu(nullptr);
    FMenu->FForm = this;
    // The free notification makes Notification clear FMenu when the menu is freed before the form.
    FMenu->FreeNotification(this);
  }
  // A form read with its client size keeps it: the menu bar adds to the window.
  if (InState(csLoading) && !FAutoScroll && !InState(csDestroying))
    SetClientHeight(clientHeight);
  else
    Realign();
  Invalidate();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  // Only the removal of this form's own menu matters; a form that is itself being destroyed skips
  // the realign.
  if (Operation == opRemove && AComponent == FMenu) {
    FMenu->FForm = nullptr;
    FMenu = nullptr;
    if (!InState(csDestroying)) Realign();
  }
}

bool TCustomForm::HandleMenuKey(TKeyCode Key, TShiftState Shift) {
  // Without a menu or a visible bar, the key is not the menu's. While a menu is open, it gets
  // every key through TrackKey, whose result says whether it used the key.
  if (!FMenu || !MenuBarHeight()) return false;
  if (FMenu->InUse()) return FMenu->TrackKey(Key, Shift);
  // Alt counts as alone with no modifiers or with just Alt, as the Alt key itself reports; F10
  // needs no modifier at all.
  const bool alone = Shift.Empty() || Shift == TShiftState{ssAlt};
  if ((Key == VK_F10 && Shift.Empty()) || (Key == VK_MENU && alone)) {
    FMenu->SelectTitle(NextMenuItem(*FMenu->Items(), -1, 1), false);
    return true;
  }
  return false;
}

// ---- painting ------------------------------------------------------------------

void TCustomForm::AddDamage(const TRect& Rect) {
  // Hidden forms gather nothing; UpdateShowing clears the damage and adds the whole form when the
  // form shows.
  if (!Visible() || !FFormState.Contains(fsShowing)) return;
  // Only the change from no damage to some tells the display, so many calls before the rectangles
  // are taken cause one invalidation. A rectangle clipped to nothing tells nothing when no damage
  // was already pending.
  const bool first = FDamage.Empty();
  FDamage.Add(IntersectRect(Rect, {0, 0, Width(), Height()}));
  if (first && !FDamage.Empty() && Application) Application->Display().Invalidate(*this);
}

std::vector<TRect> TCustomForm::TakeDamage() { return FDamage.Take(); }

TRect TCustomForm::TextRect() const {
  // The caption bar spans the full width, from the top down to where the menu bar starts: e.g. 4 +
  // 19 = 23 for bsSizeable and 0 for bsNone.
  const TRect in = BorderInsets();
  return {0, 0, Width(), in.Top - MenuBarHeight()};
}

void TCustomForm::InvalidateActivation() {
  // Activation changes the caption look and the focus mark, so both are repainted.
  InvalidateRect(TextRect());
  if (FFocusedControl) FFocusedControl->Invalidate();
}

void TCustomForm::FocusMoved(TWinControl* Old, TWinControl* New) {
  // Old and New repaint their focus marks; then every shown control in the tree is told, depth
  // first.
  if (Old) Old->Invalidate();
  if (New) New->Invalidate();
  // Over the shown controls only: hidden ones show nothing that could change.
  auto tell = [](auto& self, const TWinControl& parent) -> void {
    for (TControl* c : parent.ShownControls()) {
      c->FormFocusMoved();
      // The class chain by pointers: a dynamic_cast compares type names across libraries.
      if (Is<TWinControl>(c)) self(self, static_cast<const TWinControl&>(*c));
    }
  };
  tell(tell, *this);
}

void TCustomForm::Update() {
  // Only a visible form that is showing is painted at once; otherwise the call does nothing.
  if (Visible() && FFormState.Contains(fsShowing) && Application) Application->Display().Update(*this);
}

// ---- focus ---------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* Control) {
  // Setting the same control again does nothing; null clears the active control without checks.
  if (FActiveControl == Control) return;
  if (Control) {
    // The control must lie on this form and must not be the form itself. While the form is read,
    // the focus check is skipped, so a stored ActiveControl can be set on a form that is still
    // hidden.
    if (Control == this || GetParentForm(Control) != this)
      throw EInvalidOperation("Invalid active control " + Describe(Control) + " for the form " + Describe(this));
    if (!InState(csLoading) && !Control->CanFocus()) throw EInvalidOperation(kCannotFocus);
  }
  FActiveControl = Control;
  // Outside loading, the focused control follows at once; SyncFocus does nothing while the form is
  // not active.
  if (!InState(csLoading)) SyncFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  SetActiveControl(Control);
  // A showing, enabled form that is not active gets activated, which runs Activated and so
  // SyncFocus again.
  if (FFormState.Contains(fsShowing) && Enabled() && !Active()) Activate();
}

void TCustomForm::DefocusControl(TControl* Control) {
  // Walks from a control up through its parents: true when Control is that control or one of its
  // ancestors, false for null.
  auto within = [Control](const TControl* c) {
    for (; c; c = c->Parent())
      if (c == Control) return true;
    return false;
  };
  if (within(FActiveControl)) FActiveControl = nullptr;
  // FFocusedControl is cleared before FocusMoved repaints it; the leaving control gets no DoExit
  // here.
  if (within(FFocusedControl)) FocusMoved(std::exchange(FFocusedControl, nullptr), nullptr);
}

// Active means being at the back of Screen's activation stack.
bool TCustomForm::Active() const { return Screen->ActiveForm() == this; }

void TCustomForm::SyncFocus() {
  // Tells the control that loses the focus, then the one that gets it. Their
  // handlers may move the focus again; the loop follows, a few steps at most.
  for (int step = 0; step < 16 && Active() && FFocusedControl != FActiveControl; ++step) {
    if (TWinControl* old = std::exchange(FFocusedControl, nullptr)) {
      FocusMoved(old, nullptr);
      old->DoExit();
      continue;
    }
    // Reached only with FFocusedControl null and unequal to FActiveControl, so FActiveControl is
    // non-null here.
    FFocusedControl = FActiveControl;
    FocusMoved(nullptr, FFocusedControl);
    FFocusedControl->DoEnter();
  }
}

// Screen does the work and ignores a form that is not showing.
void TCustomForm::Activate() { Screen->Activate(this); }

void TCustomForm::Activated() {
  // fsActivated marks that the form has been active at least once; nothing here clears it.
  FFormState.Include(fsActivated);
  InvalidateActivation();
  if (FDesigner) return;
  // A form without an active control takes the first control FindNextControl gives from the start.
  // Designed forms skip focus and OnActivate entirely.
  if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
  SyncFocus();
  if (FOnActivate) FOnActivate(this);
}

void TCustomForm::Deactivated() {
  InvalidateActivation();
  // Open menus close when the form loses activation.
  if (FMenu) FMenu->CloseMenus();
  if (FOnDeactivate && !FDesigner) FOnDeactivate(this);
}

// ---- showing -------------------------------------------------------------------

void TCustomForm::Show() {
  // For a hidden form, SetVisible runs VisibleChanged, which shows the form and activates it.
  SetVisible(true);
  // A form shown already comes to the front.
  if (FFormState.Contains(fsShowing) && Enabled()) Activate();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::VisibleChanged() {
  TWinControl::VisibleChanged();
  // While the description is read, Visible only records the wish; Construct
  // shows the form when it is made.
  if (InState(csLoading) || InState(csDestroying) || FFormState.Contains(fsCreating)) return;
  UpdateShowing();
}

void TCustomForm::UpdateShowing() {
  // Visible is the wish and fsShowing the fact: this brings the fact in line and does nothing when
  // the two agree. Construct calls it once reading is done, and VisibleChanged calls it on each
  // later change.
  if (Visible() == FFormState.Contains(fsShowing)) return;
  if (Visible()) {
    FFormState.Include(fsShowing);
    // A designer shows a form where it was designed, and runs none of its events.
    if (!FDesigner) {
      // PlaceOnFirstShow places the form only on its first show.
      PlaceOnFirstShow();
      RunGuarded(&TCustomForm::DoShow);
    }
    if (Application) Application->Display().FormShown(*this);
    // Whatever changed while it was hidden: all of it is painted.
    FDamage.Clear();
    AddDamage({0, 0, Width(), Height()});
    // OnShow may have hidden or disabled the form again, so both are checked before activating.
    if (Visible() && Enabled()) Activate();
  } else {
    // fsShowing is cleared first, so Screen->Activate ignores the form while OnHide runs;
    // FormHidden then hands activation to the form at the back of the stack.
    FFormState.Exclude(fsShowing);
    if (!FDesigner) RunGuarded(&TCustomForm::DoHide);
    if (Application) Application->Display().FormHidden(*this);
    FDamage.Clear();
    Screen->FormHidden(this);
  }
}

void TCustomForm::RunGuarded(void (TCustomForm::*Step)()) {
  // The platform reports an exception of OnShow or OnHide and shows or hides
  // the form all the same.
  try {
    (this->*Step)();
  } catch (...) {
    // Without an Application there is nowhere to report, so the exception goes on to the caller.
    if (!Application) throw;
    Application->HandleException(this);
  }
}

void TCustomForm::DoShow() {
  if (FOnShow) FOnShow(this);
}

void TCustomForm::DoHide() {
  if (FOnHide) FOnHide(this);
}

void TCustomForm::PlaceOnFirstShow() {
  // Position counts only at the first show; later shows keep wherever the form was moved.
  if (FPlaced) return;
  FPlaced = true;
  // The area is the screen. For poMainFormCenter or poOwnerFormCenter it is the bounds of the main
  // or owning form, when that exists and is another form. Example: a 320x240 form on the default
  // 1024x768 screen lands at (352, 264).
  TRect area{0, 0, Screen->Width(), Screen->Height()};
  TCustomForm* over = nullptr;
  if (FPosition == poMainFormCenter && Application) over = Application->MainForm();
  if (FPosition == poOwnerFormCenter) over = dynamic_cast<TCustomForm*>(Owner());
  if (over && over != this) area = over->BoundsRect();
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter:
      SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
      break;
    // poDesigned and the poDefault styles leave the bounds as they are.
    default: break;
  }
}

// ---- modal show and closing ------------------------------------------------------

int TCustomForm::ShowModal() {
  // Only a hidden, enabled form that is not already modal can go modal.
  if (Visible() || !Enabled() || FFormState.Contains(fsModal))
    throw EInvalidOperation("Cannot make a visible window modal");
  if (!Application) throw EInvalidOperation("No application to run the modal loop of " + Describe(this));
  // The other forms take no input while this one is up.
  std::vector<TComponentRef> disabled;
  // Only forms that were visible and enabled get disabled and remembered, so restore re-enables
  // just those and skips any reference whose Get gives null.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form != this && form->Visible() && form->Enabled()) {
      form->SetEnabled(false);
      disabled.emplace_back(form);
    }
  }
  FFormState.Include(fsModal);
  auto restore = [&] {
    FFormState.Exclude(fsModal);
    for (TComponentRef& ref : disabled)
      if (auto* form = static_cast<TCustomForm*>(ref.Get())) form->SetEnabled(true);
  };
  try {
    Show();
    // ModalResult is reset after Show, so an OnShow that sets it does not end the loop.
    FModalResult = mrNone;
    do {
      // Each turn handles one message; handlers end the loop by setting ModalResult, and Close
      // sets mrCancel. When the application terminates, the loop ends with mrCancel without asking
      // CloseQuery.
      if (!Application->HandleMessage())
        throw EInvalidOperation("The form " + Describe(this) +
                                " waits for input, but none is queued and no display is attached");
      if (Application->Terminated())
        FModalResult = mrCancel;
      else if (FModalResult != mrNone)
        CloseModal();
    } while (FModalResult == mrNone);
    // A normal exit hides the form; any exception also hides it, restores the other forms, and
    // rethrows.
    Hide();
  } catch (...) {
    Hide();
    restore();
    throw;
  }
  restore();
  return FModalResult;
}

// Sets ModalResult back to mrNone when the close query refuses or OnClose chooses caNone, so the
// loop goes on. caHide and caMinimize let the loop end and hide; caFree also queues the form's
// deletion. An exception from the handlers is reported and keeps the form open.
void TCustomForm::CloseModal() {
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone) FModalResult = mrNone;
    if (action == caFree) Release();
  } catch (...) {
    FModalResult = mrNone;
    Application->HandleException(this);
  }
}

void TCustomForm::Close() {
  // The close box of a designed form is the designer's affair.
  if (FDesigner) return FDesigner->DesignClose();
  if (FFormState.Contains(fsModal)) {
    // A modal form only sets the result; the running loop's CloseModal then asks CloseQuery and
    // OnClose.
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // Closing the main form with any action but caNone terminates the application instead of
  // applying the action.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    case caNone: break;
  }
}

bool TCustomForm::CloseQuery() {
  // Closing is allowed unless OnCloseQuery sets the flag to false.
  bool canClose = true;
  if (FOnCloseQuery) FOnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
  // OnClose may change Action; Close starts it at caHide, and CloseModal does the same.
  if (FOnClose) FOnClose(this, Action);
}

void TCustomForm::Release() {
  if (!Application) throw EInvalidOperation("No application to release " + Describe(this));
  // The deletion runs later from the message loop, so the handler that called Release finishes on
  // a whole form.
  Application->PostMessage(this, [this] { delete this; });
}

// ---- keyboard --------------------------------------------------------------------

namespace {

// The character a key types, if any: Space, letters and digits without Ctrl or Alt.
std::string KeyCharacter(TKeyCode Key, TShiftState Shift) {
  // Example: Shift+A gives "A", A alone gives "a", and Ctrl+5 gives nothing. Keys other than
  // Space, digits and letters give an empty string, which DispatchKey skips.
  if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return "";
  if (Key == VK_SPACE) return " ";
  if (Key >= '0' && Key <= '9') return std::string(1, static_cast<char>(Key));
  if (Key >= 'A' && Key <= 'Z')
    return std::string(1, static_cast<char>(Shift.Contains(ssShift) ? Key : Key - 'A' + 'a'));
  return "";
}

// Depth first over the visible controls, parents before children, in z-order;
// stops at the first control for which Visit returns true.
template <class F>
bool Broadcast(TWinControl* Parent, F Visit) {
  // Invisible controls and everything on them are skipped; the dynamic_cast decides whether to
  // descend.
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    TControl* c = Parent->Controls(i);
    if (!c->Visible()) continue;
    if (Visit(c)) return true;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && Broadcast(w, Visit)) return true;
  }
  return false;
}

}  // namespace

void TCustomForm::DispatchKey(TKeyCode Key, TShiftState Shift) {
  // A designed form gives every key to its designer.
  if (FDesigner) return FDesigner->DesignKey(Key, Shift);
  // The menu bar in use has the keyboard.
  if (FMenu && FMenu->InUse() && HandleMenuKey(Key, Shift)) return;
  TWinControl* target = FActiveControl ? FActiveControl : this;
  // KeyPreview lets the form's OnKeyDown see the key first, but only when the key goes to another
  // control. At each stage, a handler that sets Key to 0 consumes the key.
  if (FKeyPreview && OnKeyDown() && target != this) {
    OnKeyDown()(this, Key, Shift);
    if (!Key) return;
  }
  if (target->OnKeyDown()) {
    target->OnKeyDown()(target, Key, Shift);
    if (!Key) return;
  }
  // Next, in order, come the menu bar keys, the popup menu shortcuts of the focus chain, the main
  // menu shortcuts and the action shortcuts; the first that takes the key ends dispatch.
  if (HandleMenuKey(Key, Shift)) return;
  if (IsPopupShortCut(Key, Shift)) return;
  if (FMenu && ShortCut(Key, Shift) != scNone && FMenu->IsShortCut(Key, Shift)) return;
  if (IsActionShortCut(*this, Key, Shift)) return;
  // A key buddy of the target, when it has one, sees the key before the dialog keys and may
  // consume it.
  if (TWinControl* buddy = target->KeyBuddy()) {
    buddy->BuddyKeyDown(Key, Shift);
    if (!Key) return;
  }
  // Dialog keys apply only when the target does not want the key itself.
  if (!target->WantsKey(Key, Shift) && HandleDialogKey(Key, Shift)) return;
  target->KeyDown(Key, Shift);
  if (!Key) return;
  // A key still standing after KeyDown that types a character is also delivered as KeyPress.
  std::string character = KeyCharacter(Key, Shift);
  if (!character.empty()) target->KeyPress(character);
}

void TCustomForm::DispatchText(std::string_view Text) {
  // A form being designed types nothing into its controls.
  if (FDesigner) return;
  // While a menu is open, all text goes to it: only one-byte letters and digits count, sent as
  // upper-case key codes with no shift, and the rest is dropped.
  if (FMenu && FMenu->InUse()) {
    // Letters typed into an open menu are its accelerators.
    for (std::string_view character : SplitCharacters(Text))
      if (character.size() == 1 && std::isalnum(static_cast<unsigned char>(character[0])))
        HandleMenuKey(static_cast<TKeyCode>(std::toupper(static_cast<unsigned char>(character[0]))), {});
    return;
  }
  // Without an open menu, text goes to the active control, or to the form when there is none, one
  // SplitCharacters piece at a time.
  TWinControl* target = FActiveControl ? FActiveControl : this;
  for (std::string_view character : SplitCharacters(Text)) {
    target->KeyPress(character);
    // A handler may have moved the focus on.
    target = FActiveControl ? FActiveControl : this;
  }
}

bool TCustomForm::HandleDialogKey(TKeyCode Key, TShiftState Shift) {
  // Alt with a letter or digit and no Ctrl goes first to the visible controls' DialogChar, then to
  // the menu bar's accelerators.
  if (Shift.Contains(ssAlt)) {
    if (Shift.Contains(ssCtrl) || !((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))) return false;
    if (Broadcast(this, [Key](TControl* c) { return c->DialogChar(Key); })) return true;
    return FMenu && MenuBarHeight() && FMenu->OpenAccelerator(Key);
  }
  switch (Key) {
    case VK_TAB:
      // Ctrl+Tab turns the pages of the control that holds the focus.
      if (Shift.Contains(ssCtrl)) return Broadcast(this, [Key, Shift](TControl* c) { return c->DialogKey(Key, Shift); });
      // Tab moves forward and Shift+Tab backward over the whole form.
      SelectNext(FActiveControl, !Shift.Contains(ssShift), true);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      // Arrows move among the controls of one parent.
      if (!FActiveControl || !FActiveControl->Parent()) return false;
      // Right and Down go forward, Left and Up go back, within the active control's parent.
      FActiveControl->Parent()->SelectNext(FActiveControl, Key == VK_RIGHT || Key == VK_DOWN, false);
      return true;
    case VK_RETURN:
    case VK_ESCAPE: return Broadcast(this, [Key, Shift](TControl* c) { return c->DialogKey(Key, Shift); });
    // F1 counts only without modifiers, and only when ContextHelp gives help.
    case VK_F1: return Shift.Empty() && ContextHelp();
    default: return false;
  }
}

bool TCustomForm::IsPopupShortCut(TKeyCode Key, TShiftState Shift) {
  // Only keys that form a shortcut are checked, against each control from the active control (or
  // the form) up the parent chain, nearest first.
  if (ShortCut(Key, Shift) == scNone) return false;
  for (TControl* c = FActiveControl ? static_cast<TControl*>(FActiveControl) : this; c; c = c->Parent())
    if (c->PopupMenu() && c->PopupMenu()->IsShortCut(Key, Shift)) return true;
  return false;
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // Both child lists are reported: the controls first, then the owned components.
  TWinControl::GetChildren(Proc, Root);
  TComponent::GetChildren(Proc, Root);
}

// ---- TScreen ---------------------------------------------------------------------

TCustomForm* TScreen::Forms(int Index) const {
  // An out-of-range index raises EListError naming the index.
  if (Index < 0 || Index >= FormCount()) throw EListError(Format("List index out of bounds (%d)", {Index}));
  return FForms[static_cast<std::size_t>(Index)];
}

// The back of the activation stack is the active form; an empty stack means none.
TCustomForm* TScreen::ActiveForm() const { return FActivation.empty() ? nullptr : FActivation.back(); }

TWinControl* TScreen::ActiveControl() const {
  TCustomForm* form = ActiveForm();
  return form ? form->ActiveControl() : nullptr;
}

TCustomForm* TScreen::FindForm(std::string_view Name) const {
  // An empty name never matches; otherwise the first form in creation order whose name matches by
  // SameText wins.
  for (TCustomForm* form : FForms)
    if (!Name.empty() && SameText(form->Name(), Name)) return form;
  return nullptr;
}

void TScreen::RemoveForm(TCustomForm* Form) {
  // The form leaves both lists, since FormHidden drops it from the activation stack too.
  std::erase(FForms, Form);
  FormHidden(Form);
}

void TScreen::Activate(TCustomForm* Form) {
  // Only showing forms can become active, and a form that is already active is left alone.
  if (!Form->FormState().Contains(fsShowing)) return;
  TCustomForm* old = ActiveForm();
  if (old == Form) return;
  // Removing before pushing keeps each form in the stack at most once, moved to the back.
  std::erase(FActivation, Form);
  FActivation.push_back(Form);
  // Going from no active form to one repaints every caption.
  if (!old) InvalidateCaptions();
  if (old) old->Deactivated();
  // The old form's OnDeactivate may activate another form, so Activated runs only if this form is
  // still at the back.
  if (ActiveForm() == Form) Form->Activated();
}

void TScreen::FormHidden(TCustomForm* Form) {
  // Only the active form leaving matters: the form now at the back becomes active unless it is
  // being destroyed, and with none left the captions repaint.
  bool wasActive = ActiveForm() == Form;
  std::erase(FActivation, Form);
  if (wasActive && FActivation.empty()) InvalidateCaptions();
  if (wasActive && !FActivation.empty() && !FActivation.back()->InState(csDestroying)) FActivation.back()->Activated();
}

void TScreen::InvalidateCaptions() {
  // With no form active every caption bar shows active: their look turns with it.
  for (TCustomForm* form : FForms)
    if (!form->InState(csDestroying)) form->InvalidateActivation();
}

// ---- TFrame ----------------------------------------------------------------------

VCL_PUBLISHED(TFrame) {
  published::Align(p);
  p.Boolean("AutoScroll", &TFrame::AutoScroll, &TFrame::SetAutoScroll).Default(true);
  published::Color(p, clBtnFace);
  published::DragMode(p);
  published::Enabled(p);
  published::Font(p);
  published::ParentColor(p, false);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  published::TabOrder(p);
  published::TabStop(p, false);
  published::Visible(p);
  published::OnClick(p);
  published::OnDrag(p);
  published::OnResize(p);
}

// A frame starts at 320 by 240 with the button-face colour, as a form does, but is not registered
// with Screen.
TFrame::TFrame(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 320, 240);
  SetColor(clBtnFace);
}

void TFrame::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // As for a form, the controls come first, then the owned components.
  TWinControl::GetChildren(Proc, Root);
  TComponent::GetChildren(Proc, Root);
}

}  // namespace vcl

#include "platform/ui/ExtCtrls.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Published.h"

namespace vcl {

namespace {

const TEnumNames& BevelCutNames() {
  static const TEnumNames names = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
  return names;
}
const TEnumNames& BevelShapeNames() {
  static const TEnumNames names = {"bsBox",      "bsFrame",     "bsTopLine", "bsBottomLine",
                                   "bsLeftLine", "bsRightLine", "bsSpacer"};
  return names;
}
const TEnumNames& BevelStyleNames() {
  static const TEnumNames names = {"bsLowered", "bsRaised"};
  return names;
}

constexpr int kSunkenEdge = 2;

}  // namespace

// ---- TPanel ----------------------------------------------------------------------

VCL_PUBLISHED(TPanel) {
  published::Align(p);
  p.Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, AlignmentNames()).Default(taCenter);
  p.Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, BevelCutNames()).Default(bvNone);
  p.Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, BevelCutNames()).Default(bvRaised);
  p.Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
  p.Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0);
  p.Enum("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, BorderStyleNames()).Default(bsNone);
  published::Caption(p);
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
  published::OnFocus(p);
  published::OnResize(p);
}

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

void TPanel::SetBevelInner(TBevelCut Value) {
  FBevelInner = Value;
  LayoutChanged();
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  FBevelOuter = Value;
  LayoutChanged();
}

void TPanel::SetBevelWidth(int Value) {
  FBevelWidth = std::max(Value, 1);
  LayoutChanged();
}

void TPanel::SetBorderWidth(int Value) {
  FBorderWidth = std::max(Value, 0);
  LayoutChanged();
}

void TPanel::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value == bsNone ? bsNone : bsSingle;
  LayoutChanged();
}

void TPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TPanel::LayoutChanged() {
  Realign();
  Invalidate();
}

TRect TPanel::AlignRect() const {
  int inset = FBorderWidth;
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  TRect rect = ClientRect();
  rect.Left += inset;
  rect.Top += inset;
  rect.Right = std::max(rect.Right - inset, rect.Left);
  rect.Bottom = std::max(rect.Bottom - inset, rect.Top);
  return rect;
}

TRect TPanel::BorderInsets() const {
  if (FBorderStyle == bsNone) return {};
  return {kSunkenEdge, kSunkenEdge, kSunkenEdge, kSunkenEdge};
}

// ---- TBevel ----------------------------------------------------------------------

VCL_PUBLISHED(TBevel) {
  published::Align(p);
  published::ParentShowHint(p);
  p.Enum("Shape", &TBevel::Shape, &TBevel::SetShape, BevelShapeNames()).Default(bsBox);
  published::ShowHint(p);
  p.Enum("Style", &TBevel::Style, &TBevel::SetStyle, BevelStyleNames()).Default(bsLowered);
  published::Visible(p);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 50, 50); }

void TBevel::SetShape(TBevelShape Value) {
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  FStyle = Value;
  Invalidate();
}

// ---- TImage ----------------------------------------------------------------------

VCL_PUBLISHED(TImage) {
  published::Align(p);
  p.Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
  p.Boolean("Center", &TImage::Center, &TImage::SetCenter).Default(false);
  published::DragMode(p);
  published::Enabled(p);
  published::ParentShowHint(p);
  p.Object("Picture", &TImage::Picture);
  published::PopupMenu(p);
  published::ShowHint(p);
  p.Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  p.Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
  published::Visible(p);
  published::OnClick(p);
  published::OnDrag(p);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  FPicture->SetOnChange(TNotifyEvent(this, &TImage::PictureChanged));
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

void TImage::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustBounds();
}

void TImage::SetCenter(bool Value) {
  FCenter = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  FStretch = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  FTransparent = Value;
  if (TGraphic* graphic = FPicture->Graphic()) graphic->SetTransparent(Value);
  Invalidate();
}

void TImage::PictureChanged(TObject*) {
  if (TGraphic* graphic = FPicture->Graphic(); graphic && graphic->Transparent() != FTransparent)
    graphic->SetTransparent(FTransparent);
  AdjustBounds();
  Invalidate();
}

void TImage::AdjustBounds() {
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

// ---- TTimer ----------------------------------------------------------------------

VCL_PUBLISHED(TTimer) {
  p.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  p.Integer("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
  p.Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  FEnabled = false;
  UpdateTimer();
}

void TTimer::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(int Value) {
  if (FInterval == Value) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& Value) {
  FOnTimer = Value;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

void TTimer::UpdateTimer() {
  if (FTimerId && Application) Application->KillTimer(FTimerId);
  FTimerId = 0;
  // A timer on a form being read starts once the whole form is there; on a
  // form being designed, never.
  if (!FEnabled || FInterval <= 0 || !FOnTimer || !Application || InState(csLoading) || InState(csDesigning) ||
      InState(csDestroying))
    return;
  FTimerId = Application->SetTimer(this, FInterval, [this] { Timer(); });
}

}  // namespace vcl

/*
 * Supplies the bitmap button and the speed button: their published property tables, the arithmetic
 * that places a glyph and its text inside a client rectangle, and their state rules. A TBitBtn
 * kind fills in caption, modal result and the Default and Cancel flags, except for values a form
 * description already read. TSpeedButton keeps the buttons of one parent with the same nonzero
 * GroupIndex mutually exclusive when down, sharing AllowAllUp across the group. Down is checked
 * against its group outside loading and settled in Loaded.
 */
#include "platform/ui/Buttons.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/ui/Published.h"

namespace vcl {

namespace {

const TEnumNames& ButtonLayoutNames() {
  static const TEnumNames names = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
  return names;
}
const TEnumNames& BitBtnKindNames() {
  static const TEnumNames names = {"bkCustom", "bkOK", "bkCancel", "bkHelp",   "bkYes", "bkNo",
                                   "bkClose",  "bkAbort", "bkRetry", "bkIgnore", "bkAll"};
  return names;
}

}  // namespace

TGlyphPlacement PlaceGlyph(TRect Client, TSize Glyph, TSize Text, TButtonLayout Layout, int Margin, int Spacing) {
  // Left and right layouts lay out along the width; top and bottom along the height.
  const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  const int room = horizontal ? Client.Width() : Client.Height();
  const int glyph = horizontal ? Glyph.cx : Glyph.cy;
  const int text = horizontal ? Text.cx : Text.cy;
  // Nothing to keep apart when one of the two is missing.
  if (glyph == 0 || text == 0) Spacing = 0;
  // Negative Margin or Spacing means centre. Width 100, glyph 16, text 40, both -1: spacing =
  // (100-16-40)/3 = 14, margin 14, glyph at 14, text at 14+16+14 = 44.
  if (Margin < 0) {
    if (Spacing < 0) {
      Spacing = (room - glyph - text) / 3;
      Margin = Spacing;
    } else {
      Margin = (room - glyph - Spacing - text) / 2;
    }
  } else if (Spacing < 0) {
    Spacing = (room - Margin - glyph - text) / 2;
  }
  int glyphAt = 0, textAt = 0;
  if (Layout == blGlyphLeft || Layout == blGlyphTop) {
    glyphAt = Margin;
    textAt = Margin + glyph + Spacing;
  } else {
    glyphAt = room - Margin - glyph;
    textAt = glyphAt - Spacing - text;
  }
  TGlyphPlacement placement;
  // The other axis is centred for both glyph and text.
  if (horizontal) {
    const int glyphTop = Client.Top + (Client.Height() - Glyph.cy) / 2;
    const int textTop = Client.Top + (Client.Height() - Text.cy) / 2;
    placement.Glyph = Bounds(Client.Left + glyphAt, glyphTop, Glyph.cx, Glyph.cy);
    placement.Text = Bounds(Client.Left + textAt, textTop, Text.cx, Text.cy);
  } else {
    const int glyphLeft = Client.Left + (Client.Width() - Glyph.cx) / 2;
    const int textLeft = Client.Left + (Client.Width() - Text.cx) / 2;
    placement.Glyph = Bounds(glyphLeft, Client.Top + glyphAt, Glyph.cx, Glyph.cy);
    placement.Text = Bounds(textLeft, Client.Top + textAt, Text.cx, Text.cy);
  }
  return placement;
}

// ---- TBitBtn ---------------------------------------------------------------------

std::string TBitBtn::KindCaption(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK: return "OK";
    case bkCancel: return "Cancel";
    case bkHelp: return "&Help";
    case bkYes: return "&Yes";
    case bkNo: return "&No";
    case bkClose: return "&Close";
    case bkAbort: return "Abort";
    case bkRetry: return "&Retry";
    case bkIgnore: return "&Ignore";
    case bkAll: return "&All";
    case bkCustom: break;
  }
  // bkCustom has no caption of its own and yields an empty string.
  return {};
}

TModalResult TBitBtn::KindModalResult(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK: return mrOk;
    case bkCancel: return mrCancel;
    case bkYes: return mrYes;
    case bkNo: return mrNo;
    case bkAbort: return mrAbort;
    case bkRetry: return mrRetry;
    case bkIgnore: return mrIgnore;
    case bkAll: return mrAll;
    // bkHelp, bkClose and bkCustom give mrNone.
    default: return mrNone;
  }
}

VCL_PUBLISHED(TBitBtn) {
  // A kind's own caption and modal result are the kind's to give back.
  published::Caption(p).Stored([](const TObject& o) {
    const auto& b = static_cast<const TBitBtn&>(o);
    return b.Kind() == bkCustom || b.Caption() != KindCaption(b.Kind());
  });
  p.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Stored([](const TObject& o) {
    const auto& b = static_cast<const TBitBtn&>(o);
    return b.ModalResult() != KindModalResult(b.Kind());
  });
  p.Object("Glyph", &TBitBtn::Glyph);
  p.Enum("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, BitBtnKindNames()).Default(bkCustom);
  p.Enum("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout, ButtonLayoutNames()).Default(blGlyphLeft);
  p.Integer("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
  p.Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
  p.Integer("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->SetOnChange(TNotifyEvent(this, &TBitBtn::GlyphChanged));
}

// Detaches the change handler so the glyph cannot call back into a button being destroyed.
TBitBtn::~TBitBtn() { FGlyph->SetOnChange({}); }

void TBitBtn::SetKind(TBitBtnKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  if (Value != bkCustom) {
    // OK and Yes make the button the default, Cancel and No the cancel button; every other preset
    // kind clears both flags.
    SetDefault(Value == bkOK || Value == bkYes);
    SetCancel(Value == bkCancel || Value == bkNo);
    // A form description names the caption and modal result only where they
    // are the button's own: what it read before the kind stays.
    const bool loading = InState(csLoading);
    // While loading, a value already read is kept: bkCancel with a read caption "Stop" keeps
    // "Stop", while an empty caption becomes "Cancel"; outside loading both are always reset.
    if (!loading || Caption().empty()) SetCaption(KindCaption(Value));
    if (!loading || ModalResult() == mrNone) SetModalResult(KindModalResult(Value));
  }
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TBitBtn::SetMargin(int Value) {
  // -1 is the centring value; anything lower is raised to -1.
  FMargin = std::max(Value, -1);
  Invalidate();
}

void TBitBtn::SetSpacing(int Value) {
  FSpacing = std::max(Value, -1);
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int Value) {
  // Glyph count is held between 1 and 4.
  FNumGlyphs = std::clamp(Value, 1, 4);
  Invalidate();
}

void TBitBtn::Click() {
  if (FKind == bkClose) {
    // Close asks the form itself; OnClick first, as for any button.
    TButton::Click();
    // Runs after OnClick; a button on no form only clicks.
    if (TCustomForm* form = GetParentForm(this)) form->Close();
    return;
  }
  TButton::Click();
}

// ---- TSpeedButton ----------------------------------------------------------------

VCL_PUBLISHED(TSpeedButton) {
  published::Align(p);
  // The group comes before Down: a button reads as down only within a group.
  p.Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  p.Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  p.Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  published::Caption(p);
  published::Enabled(p);
  p.Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  published::Font(p);
  p.Object("Glyph", &TSpeedButton::Glyph);
  p.Enum("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout, ButtonLayoutNames()).Default(blGlyphLeft);
  p.Integer("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
  p.Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
  published::ParentFont(p);
  published::ParentShowHint(p);
  published::PopupMenu(p);
  published::ShowHint(p);
  p.Integer("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
  p.Boolean("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(true);
  published::Visible(p);
  published::OnClick(p);
  p.Event("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->SetOnChange(TNotifyEvent(this, &TSpeedButton::GlyphChanged));
  // Default size is 23 by 22.
  SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() { FGlyph->SetOnChange({}); }

template <class Visit>
void TSpeedButton::ForEachInGroup(Visit visit) const {
  // Only siblings under the same parent with the same nonzero index count; with no parent or index
  // 0 nothing is visited.
  if (!Parent() || FGroupIndex == 0) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        other && other != this && other->FGroupIndex == FGroupIndex)
      visit(*other);
}

void TSpeedButton::SetGroupIndex(int Value) {
  FGroupIndex = std::max(Value, 0);
  // Leaving a group releases the button, since only group members may stay down.
  if (FGroupIndex == 0) FDown = false;
  UpdateExclusive();
  Invalidate();
}

void TSpeedButton::SetDown(bool Value) {
  // While a form is read the group may not be complete yet: Loaded settles it.
  if (FGroupIndex == 0 && !InState(csLoading)) Value = false;
  if (Value == FDown) return;
  // A down button cannot be raised unless AllowAllUp: clicking the down button of such a group
  // leaves it down.
  if (FDown && !FAllowAllUp) return;
  FDown = Value;
  if (Value) UpdateExclusive();
  Invalidate();
}

void TSpeedButton::UpdateExclusive() {
  // Skipped while loading so the reading order of the group's buttons does not release one that is
  // meant to be down.
  if (!FDown || InState(csLoading)) return;
  ForEachInGroup([](TSpeedButton& other) {
    if (!other.FDown) return;
    other.FDown = false;
    other.Invalidate();
  });
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  // The group shares the rule.
  FAllowAllUp = Value;
  // Copies the rule to every member so one group never mixes rules.
  ForEachInGroup([Value](TSpeedButton& other) { other.FAllowAllUp = Value; });
}

void TSpeedButton::Loaded() {
  TGraphicControl::Loaded();
  // Loading is over: a button outside a group is released and a down one releases its group's
  // others.
  if (FGroupIndex == 0) FDown = false;
  UpdateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
  FMargin = std::max(Value, -1);
  Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
  FSpacing = std::max(Value, -1);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int Value) {
  FNumGlyphs = std::clamp(Value, 1, 4);
  Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState, TPoint) {
  if (Button != mbLeft) return;
  FPressed = true;
  Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState, TPoint) {
  if (Button != mbLeft) return;
  FPressed = false;
  Invalidate();
}

void TSpeedButton::MouseClick(TPoint) {
  // Group members toggle through SetDown before Click, so OnClick already sees the new Down state.
  if (FGroupIndex != 0) SetDown(!FDown);
  Click();
}

bool TSpeedButton::DialogChar(TKeyCode Key) {
  // Only a visible, enabled button answers its caption's accelerator, clicking as at its centre.
  if (!IsAccel(Key, Caption()) || !Visible() || !EnabledInForm()) return false;
  MouseClick({Width() / 2, Height() / 2});
  return true;
}

void TSpeedButton::ScriptStates(std::string& States) const {
  // Adds " down" to the script's state text only while the button is down.
  if (FDown) States += " down";
}

}  // namespace vcl

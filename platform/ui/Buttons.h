#pragma once
// Buttons with pictures: bitmap buttons of the dialog kinds, and speed
// buttons of tool bars that stay down in groups.
#include <memory>
#include <string>

#include "platform/ui/Images.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using enum TButtonLayout;
enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
using enum TBitBtnKind;

// Where a button's picture and caption go: both centred as one unless
// Margin (>= 0) puts the picture that far from the edge; Spacing pixels
// between them (-1: the caption centred in the room left).
struct TGlyphPlacement {
  TRect Glyph;
  TRect Text;
};
TGlyphPlacement PlaceGlyph(TRect Client, TSize Glyph, TSize Text, TButtonLayout Layout, int Margin, int Spacing);

// A push button with a picture. A Kind other than bkCustom gives it that
// kind's caption, modal result, picture and Default/Cancel; bkClose closes
// the form. The caption and modal result are stored only where they differ
// from the kind's.
class TBitBtn : public TButton {
  VCL_CLASS(TBitBtn, TButton)

public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind Value);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  // How many pictures the glyph holds side by side (up, disabled, down, held); the first is shown.
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);

  // The caption and modal result a kind gives.
  static std::string KindCaption(TBitBtnKind Kind);
  static TModalResult KindModalResult(TBitBtnKind Kind);

  void Click() override;

private:
  void GlyphChanged(TObject*) { Invalidate(); }

  TBitBtnKind FKind = bkCustom;
  std::unique_ptr<TBitmap> FGlyph;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  int FNumGlyphs = 1;
};

// A tool bar's button. With a GroupIndex it is one of a group on the same
// parent of which at most one is Down: a click puts it down and the others
// up; a click on the one down puts it up only when AllowAllUp. Without a
// GroupIndex it never stays down. It shows pressed while the mouse holds it.
class TSpeedButton : public TGraphicControl {
  VCL_CLASS(TSpeedButton, TGraphicControl)

public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // Held down by the mouse right now.
  bool Pressed() const { return FPressed; }

  void MouseClick(TPoint Pos) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  bool DialogChar(TKeyCode Key) override;
  bool ReactsToClicks() const override { return true; }
  void ScriptStates(std::string& States) const override;
  void Loaded() override;

private:
  // The other buttons of the group on the same parent.
  template <class Visit>
  void ForEachInGroup(Visit visit) const;
  void UpdateExclusive();
  void GlyphChanged(TObject*) { Invalidate(); }

  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FFlat = false;
  std::unique_ptr<TBitmap> FGlyph;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  int FNumGlyphs = 1;
  bool FTransparent = true;
  bool FPressed = false;
};

}  // namespace vcl

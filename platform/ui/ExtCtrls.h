#pragma once
// Panels, bevels and images.
#include <memory>

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Images.h"

namespace vcl {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using enum TBevelCut;

// A container with bevels. Aligned children share the client area less the
// border width and the width of each bevel that is not bvNone.
class TPanel : public TWinControl {
  VCL_CLASS(TPanel, TWinControl)

public:
  explicit TPanel(TComponent* AOwner);

  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Where the caption sits.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  TRect AlignRect() const override;
  TRect BorderInsets() const override;

private:
  void LayoutChanged();

  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
using enum TBevelShape;
enum class TBevelStyle { bsLowered, bsRaised };
using enum TBevelStyle;

// A line or box drawn in relief.
class TBevel : public TGraphicControl {
  VCL_CLASS(TBevel, TGraphicControl)

public:
  explicit TBevel(TComponent* AOwner);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

// Shows a picture (an icon or a bitmap), as it is, centred or stretched.
class TImage : public TGraphicControl {
  VCL_CLASS(TImage, TGraphicControl)

public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  // Fits the bounds to the picture.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

private:
  void PictureChanged(TObject* Sender);
  void AdjustBounds();

  std::unique_ptr<TPicture> FPicture;
  bool FAutoSize = false;
  bool FCenter = false;
  bool FStretch = false;
  bool FTransparent = false;
};

// ---- TTimer ----------------------------------------------------------------------

// Runs OnTimer every Interval milliseconds of the program's clock while it is
// Enabled, has an Interval above 0 and an OnTimer (TApplication: time).
class TTimer : public TComponent {
  VCL_CLASS(TTimer, TComponent)

public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Setting it starts the count again.
  int Interval() const { return FInterval; }
  void SetInterval(int Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& Value);

  void Loaded() override;

protected:
  virtual void Timer();

private:
  void UpdateTimer();

  bool FEnabled = true;
  int FInterval = 1000;
  TNotifyEvent FOnTimer;
  std::uint64_t FTimerId = 0;  // 0 while not running
};

}  // namespace vcl

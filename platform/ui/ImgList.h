#pragma once
// Image lists: pictures of one size for buttons, menus and lists. What a form
// description stores of the pictures (the Bitmap data, in the stored format
// of the platform's image lists) is kept as read and written back unchanged:
// nothing here draws from it yet.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/ui/Graphics.h"

namespace vcl {

enum class TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
using enum TDrawingStyle;
enum class TImageType { itImage, itMask };
using enum TImageType;

class TCustomImageList : public TComponent {
  VCL_CLASS(TCustomImageList, TComponent)

public:
  using TComponent::TComponent;

  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }
  int AllocBy() const { return FAllocBy; }
  void SetAllocBy(int Value) { FAllocBy = Value; }
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor Value) { FBkColor = Value; }
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor Value) { FBlendColor = Value; }
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle Value) { FDrawingStyle = Value; }
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType Value) { FImageType = Value; }
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value) { FMasked = Value; }
  bool ShareImages() const { return FShareImages; }
  void SetShareImages(bool Value) { FShareImages = Value; }
  // The stored pictures, as the description held them.
  const std::vector<std::uint8_t>& BitmapData() const { return FBitmapData; }
  void SetBitmapData(std::vector<std::uint8_t> Value) { FBitmapData = std::move(Value); }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

private:
  int FWidth = 16;
  int FHeight = 16;
  int FAllocBy = 4;
  TColor FBkColor = clNone;
  TColor FBlendColor = clNone;
  TDrawingStyle FDrawingStyle = dsNormal;
  TImageType FImageType = itImage;
  bool FMasked = true;
  bool FShareImages = false;
  std::vector<std::uint8_t> FBitmapData;
  TNotifyEvent FOnChange;
};

class TImageList : public TCustomImageList {
  VCL_CLASS(TImageList, TCustomImageList)

public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace vcl

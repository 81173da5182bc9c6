/*
 * Registers how image lists appear in form descriptions: each property with its default, the
 * colours stored by name through the colour map, and the Bitmap data as one binary value kept byte
 * for byte.
 */
#include "platform/ui/ImgList.h"

#include "platform/core/Reflection.h"
#include "platform/ui/IdentInt.h"

namespace vcl {

namespace {

// The names are listed in the order the enumerators are declared.
const TEnumNames& DrawingStyleNames() {
  static const TEnumNames names = {"dsFocus", "dsSelected", "dsNormal", "dsTransparent"};
  return names;
}

const TEnumNames& ImageTypeNames() {
  static const TEnumNames names = {"itImage", "itMask"};
  return names;
}

}  // namespace

VCL_PUBLISHED(TCustomImageList) {}

VCL_PUBLISHED(TImageList) {
  p.Integer("AllocBy", &TImageList::AllocBy, &TImageList::SetAllocBy).Default(4);
  // The default goes through the same conversion as the getter, so a clNone value matches it
  // whether the colour map names clNone or not.
  PublishIdentInt(p, "BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor, ColorIdents())
      .Default(IdentIntToValue(clNone, ColorIdents()));
  PublishIdentInt(p, "BkColor", &TImageList::BkColor, &TImageList::SetBkColor, ColorIdents())
      .Default(IdentIntToValue(clNone, ColorIdents()));
  p.Enum("DrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle, DrawingStyleNames())
      .Default(dsNormal);
  p.Integer("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
  p.Enum("ImageType", &TImageList::ImageType, &TImageList::SetImageType, ImageTypeNames()).Default(itImage);
  p.Boolean("Masked", &TImageList::Masked, &TImageList::SetMasked).Default(true);
  p.Boolean("ShareImages", &TImageList::ShareImages, &TImageList::SetShareImages).Default(false);
  p.Integer("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
  p.Event("OnChange", &TImageList::OnChange, &TImageList::SetOnChange);
  // Written after the published properties, as the platform stores it.
  p.Defined(
      "Bitmap", [](const TImageList& list) { return TFormValue::Binary(list.BitmapData()); },
      [](TImageList& list, const TFormValue& value) {
        // Anything but binary data is rejected; the bytes are kept without being parsed.
        if (value.kind != TValueKind::Binary) detail::InvalidPropertyValue();
        list.SetBitmapData(value.binary);
      });
}

}  // namespace vcl

/*
 * Tests module resources. HInstance and ModuleOfAddress tell the test program's module apart from
 * the platform library's. Registration objects attach encoded icon or bitmap bytes to a module
 * under a name for as long as they live. LoadIcon and LoadBitmap look a name up without regard to
 * case, only within the given module and resource kind. A second load of the same name returns the
 * same handle, and failures raise EResNotFound or EInvalidGraphic.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/designtime/ModuleResources.h"
#include "platform/ui/Images.h"

namespace vcl {
namespace {

// Sets the diagonal pixels to index 12 and encodes the image, so a decoded icon reads 12 at (5,5).
std::vector<std::uint8_t> CrossIcon() {
  TIconImage image;
  for (int i = 0; i < TIconImage::Size; ++i) image.Set(i, i, 12);
  return EncodeIcon(image);
}

TEST(ModuleResources, TheModuleOfThisCodeIsTheTestProgram) {
  EXPECT_NE(HInstance(), nullptr);
  // CrossIcon is code of the test program and EncodeIcon code of the platform library, so their
  // addresses resolve to different modules.
  EXPECT_EQ(HInstance(), ModuleOfAddress(reinterpret_cast<const void*>(&CrossIcon)));
  EXPECT_NE(HInstance(), ModuleOfAddress(reinterpret_cast<const void*>(&EncodeIcon)))
      << "the platform library should be a module of its own";
}

TEST(ModuleResources, LoadIconFindsAModulesOwnIconByAnyCase) {
  const std::vector<std::uint8_t> bytes = CrossIcon();
  // The registration lasts to the end of the test; the name is registered upper case and loaded
  // below in mixed case.
  TIconResourceRegistration registration(HInstance(), "VXCROSS", bytes);

  HICON icon = LoadIcon(HInstance(), "vxCross");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width(), 32);
  EXPECT_EQ(icon->Image().Index(5, 5), 12);
  // Comparing handles checks that the second load returns the icon decoded by the first rather
  // than a new one.
  EXPECT_EQ(LoadIcon(HInstance(), "VXCROSS"), icon) << "a second load decoded the icon again";

  const HINSTANCE platform = ModuleOfAddress(reinterpret_cast<const void*>(&EncodeIcon));
  // Lookup is per module: the platform library's module has no VXCROSS even though the test
  // program's has.
  EXPECT_THROW(LoadIcon(platform, "vxCross"), EResNotFound) << "another module's icon was found";
}

TEST(ModuleResources, AnIconIsGoneOnceItsModuleUnregistersIt) {
  const std::vector<std::uint8_t> bytes = CrossIcon();
  { TIconResourceRegistration registration(HInstance(), "VXGONE", bytes); }
  try {
    LoadIcon(HInstance(), "vxGone");
    FAIL() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Icon resource VXGONE not found in its module");
  }
}

TEST(ModuleResources, BytesThatAreNoIconRaiseOnLoad) {
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  // Any bytes can be registered; they are decoded, and refused, only on load.
  TIconResourceRegistration registration(HInstance(), "VXBROKEN", bytes);
  EXPECT_THROW(LoadIcon(HInstance(), "VXBROKEN"), EInvalidGraphic);
}

TEST(ModuleResources, LoadBitmapFindsAModulesOwnBitmapApartFromItsIcons) {
  TPixelImage image{2, 2, {clRed, clLime, clBlue, clWhite}};
  const std::vector<std::uint8_t> bytes = EncodeBitmap(image);
  TBitmapResourceRegistration registration(HInstance(), "VXSQUARE", bytes);
  HBITMAP bitmap = LoadBitmap(HInstance(), "vxSquare");
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Image(), image);
  EXPECT_EQ(LoadBitmap(HInstance(), "VXSQUARE"), bitmap);
  // Icons and bitmaps are separate kinds: VXSQUARE exists only as a bitmap, and VXCROSS, which is
  // not registered here, is not found as a bitmap either.
  EXPECT_THROW(LoadIcon(HInstance(), "VXSQUARE"), EResNotFound);
  try {
    LoadBitmap(HInstance(), "vxCross");
    FAIL() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Bitmap resource VXCROSS not found in its module");
  }
}

}  // namespace
}  // namespace vcl

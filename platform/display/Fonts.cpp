/*
 * Loads font files through one shared FreeType library, opens each file at one pixel size as a
 * TFontFace, and renders glyphs on first request, keeping the first 256 code points in a vector
 * and the rest in a map. Faces live in a process-wide cache keyed by path and then by pixel size.
 * A path that fails to load is remembered, reported once on standard error, and answered with null
 * afterwards. FaceFor turns a TFont into an em size and picks the Tahoma file at 11 pixels when
 * not italic, else the DejaVu Sans file of the style, else plain DejaVu Sans. Scaled asks the same
 * cache for the same path at the scaled size.
 */
#include "platform/display/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>

#include "platform/core/SysUtils.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Controls.h"

namespace vcl {

namespace {

constexpr const char* kTahoma = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kTahomaBold = "/usr/share/wine/fonts/tahomabd.ttf";
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
// The size whose bitmap strikes the forms were designed with.
constexpr int kClassicPixels = 11;

// Created on the first call and shared by every face; a failed initialisation raises
// EInvalidOperation from that call.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw EInvalidOperation("FreeType cannot be initialised");
    return lib;
  }();
  return library;
}

std::string_view DejaVuFile(bool bold, bool italic) {
  static const std::string files[] = {std::string(kDejaVuDir) + "DejaVuSans.ttf",
                                      std::string(kDejaVuDir) + "DejaVuSans-Bold.ttf",
                                      std::string(kDejaVuDir) + "DejaVuSans-Oblique.ttf",
                                      std::string(kDejaVuDir) + "DejaVuSans-BoldOblique.ttf"};
  // Bold adds 1 and italic 2, so bold italic picks index 3, the BoldOblique file.
  return files[(bold ? 1 : 0) + (italic ? 2 : 0)];
}

// The em size in pixels of a font height: negative is the characters' height,
// positive the cell's, which includes the internal leading.
int PixelSize(int height) {
  // Heights -11 and 0 both give 11; 16 gives lround(13.12) = 13; any positive height gives at
  // least 1.
  if (height < 0) return -height;
  if (height == 0) return kClassicPixels;
  return std::max(1, static_cast<int>(std::lround(height * 0.82)));
}

}  // namespace

struct TFontFace::TImpl {
  FT_Face face = nullptr;
  bool antialiased = true;
  bool embolden = false;  // outlines thickened, strikes left out: a bold file whose outlines and
                          // other strikes are the regular ones
  ~TImpl() {
    if (face) FT_Done_Face(face);
  }
};

TFontFace::TFontFace(std::unique_ptr<TImpl> Impl)
    : FImpl(std::move(Impl)), FLatin1(256), FLatin1Done(256, false) {}

TFontFace::~TFontFace() = default;

std::unique_ptr<TFontFace> TFontFace::Load(const std::string& Path, int PixelSize, bool Antialiased) {
  auto impl = std::make_unique<TImpl>();
  impl->antialiased = Antialiased;
  if (FT_New_Face(Library(), Path.c_str(), 0, &impl->face) != 0)
    throw EInvalidOperation("Cannot read the font " + Path);
  if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(PixelSize)) != 0)
    throw EInvalidOperation("The font " + Path + " has no size " + std::to_string(PixelSize));
  std::unique_ptr<TFontFace> face(new TFontFace(std::move(impl)));
  face->FPath = Path;
  face->FPixelSize = PixelSize;
  FT_Face f = face->FImpl->face;
  // Line spacing as the classic desktop measures it: the Windows ascent and
  // descent of the OS/2 table, scaled to the size.
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  if (os2 && f->units_per_EM) {
    // With hypothetical metrics units_per_EM 2048 and usWinAscent 2000 at 11 pixels: 2000 × 11 /
    // 2048 = 10.74, rounded to 11.
    double scale = static_cast<double>(PixelSize) / f->units_per_EM;
    face->FAscent = static_cast<int>(std::lround(os2->usWinAscent * scale));
    face->FDescent = static_cast<int>(std::lround(os2->usWinDescent * scale));
  } else {
    // Size metrics are in 26.6 fixed point, so shifting by 6 gives whole pixels; the descender is
    // negative and is negated before the shift.
    face->FAscent = static_cast<int>(f->size->metrics.ascender >> 6);
    face->FDescent = static_cast<int>(-f->size->metrics.descender >> 6);
  }
  return face;
}

namespace {

// Solid is filled only when the glyph fits in 32 bits per row and every coverage value is 0 or
// 255; otherwise it stays empty. A row 255, 0, 255 sets bits 0 and 2, giving 5.
void NoteSolidRows(TGlyph& Glyph) {
  if (Glyph.Width > 32) return;
  const auto partial = [](std::uint8_t value) { return value != 0 && value != 255; };
  if (std::ranges::any_of(Glyph.Coverage, partial)) return;
  Glyph.Solid.assign(static_cast<std::size_t>(Glyph.Height), 0);
  for (int y = 0; y < Glyph.Height; ++y)
    for (int x = 0; x < Glyph.Width; ++x)
      if (Glyph.Coverage[static_cast<std::size_t>(y * Glyph.Width + x)])
        Glyph.Solid[static_cast<std::size_t>(y)] |= std::uint32_t{1} << x;
}

}  // namespace

TGlyph TFontFace::Render(char32_t Code) {
  TGlyph glyph;
  FT_Face f = FImpl->face;
  // Emboldened faces load the outline without rendering so it can be thickened first and rendered
  // below; other faces render as they load.
  FT_Int32 flags = (FImpl->embolden ? FT_LOAD_NO_BITMAP : FT_LOAD_RENDER) |
                   (FImpl->antialiased ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
  // A code the font cannot load falls back to '?'; if that fails too the glyph stays empty, with
  // zero advance and size.
  if (FT_Load_Char(f, Code, flags) != 0 && FT_Load_Char(f, '?', flags) != 0) return glyph;
  FT_GlyphSlot slot = f->glyph;
  // FT_MulFix(units_per_EM, y_scale) is the em in 1/64 pixels: at 22 pixels it is 1408, and 1408 /
  // 14 is about 100, roughly 1.6 pixels of extra stem.
  if (FImpl->embolden) {
    // Stems a fourteenth of the size thicker: as bold as the bold bitmap strikes.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Embolden(&slot->outline, FT_MulFix(f->units_per_EM, f->size->metrics.y_scale) / 14);
    if (FT_Render_Glyph(slot, FImpl->antialiased ? FT_RENDER_MODE_LIGHT : FT_RENDER_MODE_MONO) != 0) return glyph;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  // The 26.6 advance rounded to the nearest pixel: 416 gives (416 + 32) >> 6 = 7.
  glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
  glyph.Left = slot->bitmap_left;
  glyph.Top = slot->bitmap_top;
  glyph.Width = static_cast<int>(bitmap.width);
  glyph.Height = static_cast<int>(bitmap.rows);
  glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Height));
  for (int y = 0; y < glyph.Height; ++y) {
    // Rows are pitch bytes apart, which can be more than width.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.Width; ++x) {
      // A mono bitmap packs 8 pixels per byte, most significant bit first: x 10 reads byte 1, bit
      // 5; a set bit becomes coverage 255.
      std::uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                                                                    : row[x];
      glyph.Coverage[static_cast<std::size_t>(y * glyph.Width + x)] = value;
    }
  }
  NoteSolidRows(glyph);
  return glyph;
}

// References into FLatin1 and FOthers stay valid until ClearGlyphs: the vector is never resized
// here, and unordered_map elements keep their address when the map rehashes.
const TGlyph& TFontFace::Glyph(char32_t Code) {
  if (Code < 256) {
    if (!FLatin1Done[Code]) {
      FLatin1[Code] = Render(Code);
      FLatin1Done[Code] = true;
    }
    return FLatin1[Code];
  }
  auto it = FOthers.find(Code);
  if (it == FOthers.end()) it = FOthers.emplace(Code, Render(Code)).first;
  return it->second;
}

int TFontFace::TextWidth(std::string_view Text) {
  int width = 0;
  // The sum of advances, without kerning; ill-formed bytes are measured as Latin-1 characters.
  for (std::size_t pos = 0; pos < Text.size();) width += Glyph(DecodeUtf8(Text, pos)).Advance;
  return width;
}

// Invalidates every reference Glyph has handed out.
void TFontFace::ClearGlyphs() {
  FLatin1.assign(256, TGlyph{});
  FLatin1Done.assign(256, false);
  FOthers.clear();
}

// ---- the faces of the platform's fonts -----------------------------------------

namespace {

struct TFaceCache {
  // By file, then by size; looked up for every text drawn, by a view of the path.
  std::map<std::string, std::map<int, std::unique_ptr<TFontFace>>, std::less<>> faces;
  std::set<std::string, std::less<>> missing;  // said once each
};

TFaceCache& Cache() {
  static TFaceCache cache;
  return cache;
}

// A cached face is returned whatever Antialiased says; the flag only counts on the first load of
// that path and size. A failure at any size puts the whole path in missing, so no other size of it
// is tried again.
TFontFace* LoadCached(std::string_view path, int pixels, bool antialiased) {
  TFaceCache& cache = Cache();
  auto file = cache.faces.find(path);
  if (file != cache.faces.end())
    if (auto sized = file->second.find(pixels); sized != file->second.end()) return sized->second.get();
  if (cache.missing.contains(path)) return nullptr;
  try {
    std::unique_ptr<TFontFace> face = TFontFace::Load(std::string(path), pixels, antialiased);
    // The file's entry is made only after a load succeeds, so a failing path leaves no empty size
    // map.
    if (file == cache.faces.end()) file = cache.faces.try_emplace(std::string(path)).first;
    return file->second.emplace(pixels, std::move(face)).first->second.get();
  } catch (const Exception& e) {
    cache.missing.emplace(path);
    std::cerr << e.Message() << "; text in it is drawn with another font or not at all\n";
    return nullptr;
  }
}

TFontFace* Face(std::string_view name, int pixels, bool bold, bool italic) {
  // The Tahoma file is used only at exactly 11 pixels and not italic, loaded without
  // anti-aliasing; every other request goes to DejaVu.
  if (SameText(name, "Tahoma") && pixels == kClassicPixels && !italic)
    if (TFontFace* face = LoadCached(bold ? kTahomaBold : kTahoma, pixels, false)) return face;
  if (TFontFace* face = LoadCached(DejaVuFile(bold, italic), pixels, true)) return face;
  // Last resort: regular DejaVu Sans; null when that cannot be loaded either.
  return LoadCached(DejaVuFile(false, false), pixels, true);
}

}  // namespace

TFontFace* TFontFace::Scaled(double Scale) {
  // Only the last scale is remembered; alternating scales go back to the cache each time.
  if (Scale == FScaledFor) return FScaled;
  // 11 pixels at 1.5 gives lround(16.5) = 17; at 1 it stays 11 and the face answers for itself.
  const int pixels = std::max(1, static_cast<int>(std::lround(FPixelSize * Scale)));
  TFontFace* face = pixels == FPixelSize ? this : LoadCached(FPath, pixels, true);
  // The bold Tahoma is bold in its 11-pixel strike only.
  if (face && face != this && FPath == kTahomaBold) face->FImpl->embolden = true;
  FScaledFor = Scale;
  // When the scaled face cannot be loaded this face stands in, so callers always get one.
  FScaled = face ? face : this;
  return FScaled;
}

TFontFace* FaceFor(const TFont& Font) {
  return Face(Font.Name(), PixelSize(Font.Height()), Font.Style().Contains(fsBold), Font.Style().Contains(fsItalic));
}

TFontFace* SystemFace(bool Bold) { return Face("Tahoma", kClassicPixels, Bold, false); }

TSize MeasureText(const TFont& Font, std::string_view Text) {
  TFontFace* face = FaceFor(Font);
  // Without a face the text has no width, but the line still takes the em size plus 2.
  if (!face) return {0, PixelSize(Font.Height()) + 2};
  return {face->TextWidth(Text), face->LineHeight()};
}

void ClearGlyphCaches() {
  for (auto& [file, sizes] : Cache().faces)
    for (auto& [pixels, face] : sizes) face->ClearGlyphs();
}

char32_t DecodeUtf8(std::string_view Text, std::size_t& Pos) {
  // An ill-formed byte comes back as its own code: Latin-1.
  const TUtf8Char c = vcl::DecodeUtf8(Text.substr(Pos));
  // Pos moves past the whole sequence, one byte for an ill-formed one.
  Pos += c.length;
  return c.code;
}

}  // namespace vcl

/*
 * Reads and writes the .ico and .bmp byte layouts and builds the graphic classes on them. Every
 * read of loaded bytes goes through TByteReader, which checks each offset and turns short or
 * malformed data into EInvalidGraphic naming the kind of data. TIcon and TBitmap keep the bytes
 * they were given beside the decoded pixels. They decode before storing anything, so a failed load
 * leaves the graphic as it was, while SetImage goes the other way and encodes. TPicture owns one
 * such graphic, prefixes its data with the class name, and passes the graphic's change events on
 * as its own.
 */
#include "platform/ui/Images.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Reflection.h"

namespace vcl {

namespace {

// ---- little-endian bytes -----------------------------------------------------

class TByteReader {
public:
  // The span is wrapped, not copied, and `what` is kept as a pointer and prefixed to every error
  // message, so both must outlive the reader.
  TByteReader(std::span<const std::uint8_t> bytes, const char* what) : FBytes(bytes), FWhat(what) {}

  // Little-endian: the low half comes first, so bytes 01 02 03 04 read as 0x04030201.
  std::uint32_t U32(std::size_t at) const { return U16(at) | (std::uint32_t{U16(at + 2)} << 16); }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(U8(at) | (U8(at + 1) << 8)); }
  // Every wider read is built from this one, so each byte fetched is bounds-checked and running
  // off the end raises EInvalidGraphic.
  std::uint8_t U8(std::size_t at) const {
    if (at >= FBytes.size()) Fail("data ends early");
    return FBytes[at];
  }
  // Checks a whole range before a pixel loop; `end` is one past the last byte needed.
  void Require(std::size_t end) const {
    if (end > FBytes.size()) Fail("data ends early");
  }
  [[noreturn]] void Fail(const std::string& why) const { throw EInvalidGraphic(std::string(FWhat) + ": " + why); }

private:
  std::span<const std::uint8_t> FBytes;
  const char* FWhat;
};

// Low byte first; the casts drop any bits above the low 16.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// TColor holds 0x00BBGGRR, so the shift by 16 yields blue, the first byte of the quad.
void PutColor(std::vector<std::uint8_t>& out, TColor c) {  // an RGBQUAD: blue, green, red, 0
  out.push_back(static_cast<std::uint8_t>(c >> 16));
  out.push_back(static_cast<std::uint8_t>(c >> 8));
  out.push_back(static_cast<std::uint8_t>(c));
  out.push_back(0);
}

// The inverse of PutColor's byte order: file bytes blue, green, red become 0x00BBGGRR.
TColor ColorFromBgr(std::uint8_t b, std::uint8_t g, std::uint8_t r) { return TColor(r | (g << 8) | (b << 16)); }

// DIB rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitCount) { return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4; }

constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kIconSize = TIconImage::Size;
constexpr std::size_t kIconXorRow = 16;  // 32 pixels of 4 bits
constexpr std::size_t kIconAndRow = 4;   // 32 pixels of 1 bit
// An encoded icon's DIB: the 40-byte header, 16 four-byte palette entries, then 32 rows of 16
// colour bytes and 4 mask bytes, 40 + 64 + 640 = 744 bytes.
constexpr std::size_t kIconDibSize = kInfoHeaderSize + 16 * 4 + kIconSize * (kIconXorRow + kIconAndRow);

// ---- icons -------------------------------------------------------------------

TIconImage DecodeIconDib(const TByteReader& in, std::size_t at) {
  // Accepts only the layout EncodeIcon writes: a 40-byte header, width 32, height 64 (the image
  // stacked on its mask), 4 bits a pixel and no compression.
  if (in.U32(at) != kInfoHeaderSize) in.Fail("unsupported image header");
  if (in.I32(at + 4) != kIconSize || in.I32(at + 8) != 2 * kIconSize) in.Fail("the image is not 32×32");
  if (in.U16(at + 14) != 4 || in.U32(at + 16) != 0) in.Fail("the image is not in 16 colours");
  std::uint32_t colours = in.U32(at + 32);
  // A count of 0 means all 16; entries past a smaller count keep the standard palette from
  // TIconImage's initialiser.
  if (colours == 0) colours = 16;
  if (colours > 16) in.Fail("too many palette entries");

  TIconImage image;
  std::size_t palette = at + kInfoHeaderSize;
  for (std::uint32_t i = 0; i < colours; ++i)
    image.Palette[i] = ColorFromBgr(in.U8(palette + 4 * i), in.U8(palette + 4 * i + 1), in.U8(palette + 4 * i + 2));
  // The colour bits follow the palette, and the mask follows the 32 colour rows.
  std::size_t xorBits = palette + 4 * colours;
  std::size_t andBits = xorBits + kIconSize * kIconXorRow;
  // One check up to the end of the mask, so neither array can be cut short partway through the
  // image.
  in.Require(andBits + kIconSize * kIconAndRow);
  for (int y = 0; y < kIconSize; ++y) {
    // DIB rows are stored bottom-up, so row 0 of the image comes from the last stored row.
    std::size_t row = static_cast<std::size_t>(kIconSize - 1 - y);  // bottom-up
    for (int x = 0; x < kIconSize; ++x) {
      std::uint8_t pair = in.U8(xorBits + row * kIconXorRow + static_cast<std::size_t>(x / 2));
      // Two pixels a byte, the left one in the high nibble: 0xA3 gives index 10 at an even x and 3
      // at the odd x after it.
      std::uint8_t index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
      std::uint8_t mask = in.U8(andBits + row * kIconAndRow + static_cast<std::size_t>(x / 8));
      // Mask bits run from the most significant bit; a set bit marks the pixel transparent.
      image.Set(x, y, index, (mask >> (7 - x % 8)) & 1);
    }
  }
  return image;
}

// ---- bitmaps -----------------------------------------------------------------

constexpr std::size_t kFileHeaderSize = 14;

// Indexed depths look up the palette and fail when the index is past its end, as when a file
// declares fewer colours than its depth allows.
TColor BitmapPixel(const TByteReader& in, std::size_t rowStart, int x, int bitCount,
                   const std::vector<TColor>& palette) {
  auto paletteColor = [&](unsigned index) {
    if (index >= palette.size()) in.Fail("pixel outside the palette");
    return palette[index];
  };
  switch (bitCount) {
    case 1: return paletteColor((in.U8(rowStart + x / 8) >> (7 - x % 8)) & 1);
    case 4: {
      std::uint8_t pair = in.U8(rowStart + x / 2);
      return paletteColor(x % 2 == 0 ? pair >> 4 : pair & 0x0F);
    }
    case 8: return paletteColor(in.U8(rowStart + x));
    case 24: {
      std::size_t at = rowStart + 3 * static_cast<std::size_t>(x);
      return ColorFromBgr(in.U8(at), in.U8(at + 1), in.U8(at + 2));
    }
    // DecodeBitmap admits only 1, 4, 8, 24 and 32 bits, so this is 32: blue, green, red, and a
    // fourth byte that is ignored.
    default: {  // 32
      std::size_t at = rowStart + 4 * static_cast<std::size_t>(x);
      return ColorFromBgr(in.U8(at), in.U8(at + 1), in.U8(at + 2));
    }
  }
}

}  // namespace

const std::array<TColor, 16>& StandardPalette16() {
  static const std::array<TColor, 16> palette = {clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                                 clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                                 clBlue,  clFuchsia, clAqua,  clWhite};
  return palette;
}

// Pixel (3, 2) is entry 2 × 32 + 3 = 67. The index is cut to 4 bits, so Color stays inside the
// 16-entry palette.
void TIconImage::Set(int X, int Y, std::uint8_t Index, bool IsTransparent) {
  auto at = static_cast<std::size_t>(Y * Size + X);
  Pixels[at] = Index & 0x0F;
  Transparent[at] = IsTransparent;
}

// Writes an icon directory with one entry, followed by one 4-bit DIB in the layout DecodeIconDib
// accepts.
std::vector<std::uint8_t> EncodeIcon(const TIconImage& Image) {
  std::vector<std::uint8_t> out;
  // The icon directory: one entry, 32×32, 16 colours.
  Put16(out, 0);
  // Type 1 marks an icon file; the next field is the image count.
  Put16(out, 1);
  Put16(out, 1);
  // Width, height, colour count and a reserved byte.
  out.insert(out.end(), {kIconSize, kIconSize, 16, 0});
  // One colour plane, 4 bits a pixel.
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, kIconDibSize);
  // 18 bytes are written at this point and this field takes 4 more, so the DIB starts at 22, just
  // after the 6-byte header and the single 16-byte entry.
  Put32(out, static_cast<std::uint32_t>(out.size() + 4));  // the image follows this offset
  // The DIB: header (twice the height, for the image and its mask), palette, bits.
  Put32(out, kInfoHeaderSize);
  Put32(out, kIconSize);
  Put32(out, 2 * kIconSize);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);
  // The size of the bits: 32 × (16 + 4) = 640 bytes.
  Put32(out, kIconSize * (kIconXorRow + kIconAndRow));
  // Resolution and colour-count fields stay 0; a count of 0 means all 16 colours.
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (TColor c : Image.Palette) PutColor(out, c);
  // Colour rows bottom-up, two indices a byte with the left pixel high.
  for (int y = kIconSize - 1; y >= 0; --y)
    for (int x = 0; x < kIconSize; x += 2)
      out.push_back(static_cast<std::uint8_t>(Image.Index(x, y) << 4 | Image.Index(x + 1, y)));
  // Mask rows after all colour rows, 8 pixels a byte with the leftmost in the top bit.
  for (int y = kIconSize - 1; y >= 0; --y)
    for (int x = 0; x < kIconSize; x += 8) {
      std::uint8_t bits = 0;
      for (int b = 0; b < 8; ++b)
        if (Image.IsTransparent(x + b, y)) bits |= static_cast<std::uint8_t>(0x80 >> b);
      out.push_back(bits);
    }
  return out;
}

// Walks the directory's 16-byte entries and decodes the first that is 32×32 and declares either 16
// colours or 4 bits a pixel; the field at +12 of the entry gives the DIB's offset.
TIconImage DecodeIcon(std::span<const std::uint8_t> Bytes) {
  TByteReader in(Bytes, "Invalid icon");
  if (in.U16(0) != 0 || in.U16(2) != 1) in.Fail("not an icon file");
  int count = in.U16(4);
  for (int i = 0; i < count; ++i) {
    std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    bool fits = in.U8(entry) == kIconSize && in.U8(entry + 1) == kIconSize &&
                (in.U8(entry + 2) == 16 || in.U16(entry + 6) == 4);
    if (fits) return DecodeIconDib(in, in.U32(entry + 12));
  }
  // Fail does not return, so no value is needed after the loop.
  in.Fail("no 32×32 image in 16 colours");
}

// Reads the 14-byte file header and the info header after it. Longer info headers are accepted:
// only their first 40 bytes are read, and the palette starts after the full header.
TPixelImage DecodeBitmap(std::span<const std::uint8_t> Bytes) {
  TByteReader in(Bytes, "Invalid bitmap");
  if (in.U8(0) != 'B' || in.U8(1) != 'M') in.Fail("not a bitmap file");
  // The offset of the pixel bits from the start of the file.
  std::size_t bitsAt = in.U32(10);
  std::size_t header = kFileHeaderSize;
  std::uint32_t headerSize = in.U32(header);
  if (headerSize < kInfoHeaderSize) in.Fail("unsupported header");
  int width = in.I32(header + 4);
  int height = in.I32(header + 8);
  int bitCount = in.U16(header + 14);
  if (in.U32(header + 16) != 0) in.Fail("compressed bitmaps are not supported");
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
    in.Fail("unsupported colour depth");
  // A negative height means the rows are stored top-down.
  bool topDown = height < 0;
  height = topDown ? -height : height;
  // Width must be positive; a height of 0 passes and gives an image with no pixels.
  if (width <= 0 || width > 1 << 15 || height > 1 << 15) in.Fail("unsupported size");

  std::vector<TColor> palette;
  if (bitCount <= 8) {
    std::uint32_t colours = in.U32(header + 32);
    // A count of 0 or one larger than the depth allows reads the full palette: 8 bits with 0 or
    // 300 reads 256 entries.
    if (colours == 0 || colours > (1u << bitCount)) colours = 1u << bitCount;
    std::size_t at = header + headerSize;
    for (std::uint32_t i = 0; i < colours; ++i, at += 4)
      palette.push_back(ColorFromBgr(in.U8(at), in.U8(at + 1), in.U8(at + 2)));
  }
  std::size_t rowBytes = RowBytes(width, bitCount);
  // One check covers every row; width 5 at 24 bits has 16-byte rows.
  in.Require(bitsAt + rowBytes * static_cast<std::size_t>(height));

  TPixelImage image{width, height, {}};
  image.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Unless the file is top-down, image row y comes from stored row height − 1 − y.
    std::size_t row = static_cast<std::size_t>(topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x)
      image.Pixels.push_back(BitmapPixel(in, bitsAt + row * rowBytes, x, bitCount, palette));
  }
  return image;
}

// Always writes 24 bits, no palette, with a positive height so rows are bottom-up. Pixels must
// hold Width × Height entries row by row.
std::vector<std::uint8_t> EncodeBitmap(const TPixelImage& Image) {
  std::size_t rowBytes = RowBytes(Image.Width, 24);
  std::size_t bitsSize = rowBytes * static_cast<std::size_t>(Image.Height);
  std::vector<std::uint8_t> out{'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + bitsSize));
  Put32(out, 0);
  // The bits start right after the two headers, at 54.
  Put32(out, kFileHeaderSize + kInfoHeaderSize);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(Image.Width));
  Put32(out, static_cast<std::uint32_t>(Image.Height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(bitsSize));
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = Image.Height - 1; y >= 0; --y) {
    std::size_t start = out.size();
    for (int x = 0; x < Image.Width; ++x) {
      TColor c = Image.Pixels[static_cast<std::size_t>(y * Image.Width + x)];
      out.insert(out.end(),
                 {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    }
    // Pads the row with zeros to a whole 32-bit word: width 5 writes 15 bytes and pads to 16.
    out.resize(start + rowBytes, 0);
  }
  return out;
}

// ---- TGraphic ------------------------------------------------------------------

VCL_PUBLISHED(TGraphic) {}

// Notifies only when the value really changes.
void TGraphic::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Changed();
}

void TGraphic::Changed() {
  if (FOnChange) FOnChange(this);
}

namespace {

// A graphic's Data property: binary, empty when the graphic is.
template <class G>
void PublishGraphicData(TPublisher<G>& p) {
  // The setter rejects anything but binary data and turns decoding errors into EReadError with the
  // same message, so the form reader reports them as read errors.
  p.Defined(
      "Data", [](const G& g) { return TFormValue::Binary(g.SaveData()); },
      [](G& g, const TFormValue& v) {
        if (v.kind != TValueKind::Binary) throw EReadError("Invalid property value");
        try {
          g.LoadData(v.binary);
        } catch (const EInvalidGraphic& e) {
          throw EReadError(e.Message());
        }
      });
}

}  // namespace

// ---- TIcon ---------------------------------------------------------------------

VCL_PUBLISHED(TIcon) { PublishGraphicData(p); }

// Decodes before touching the members: if DecodeIcon throws, FBytes and FImage keep their old
// values. Empty data gives an empty icon with no image.
void TIcon::LoadData(std::span<const std::uint8_t> Data) {
  std::optional<TIconImage> image;
  if (!Data.empty()) image = DecodeIcon(Data);
  FBytes.assign(Data.begin(), Data.end());
  FImage = std::move(image);
  Changed();
}

const TIconImage& TIcon::Image() const {
  if (!FImage) throw EInvalidGraphic("The icon is empty");
  return *FImage;
}

// Encodes first, so the stored bytes always match the image and SaveData returns the new .ico.
void TIcon::SetImage(const TIconImage& Image) {
  FBytes = EncodeIcon(Image);
  FImage = Image;
  Changed();
}

// A source that is not an icon goes to the base class; otherwise the bytes, image and transparency
// are copied and listeners are notified.
void TIcon::Assign(TPersistent* Source) {
  auto* icon = dynamic_cast<TIcon*>(Source);
  if (!icon) return TGraphic::Assign(Source);
  FBytes = icon->FBytes;
  FImage = icon->FImage;
  SetTransparent(icon->Transparent());
  Changed();
}

// ---- TBitmap -------------------------------------------------------------------

VCL_PUBLISHED(TBitmap) { PublishGraphicData(p); }

// Prefixes the .bmp bytes with their length in 4 little-endian bytes; an empty bitmap saves
// nothing.
std::vector<std::uint8_t> TBitmap::SaveData() const {
  if (FBytes.empty()) return {};
  std::vector<std::uint8_t> data;
  Put32(data, static_cast<std::uint32_t>(FBytes.size()));
  data.insert(data.end(), FBytes.begin(), FBytes.end());
  return data;
}

// Passes exactly the prefixed number of bytes on and ignores any after them; a prefix of 0 clears
// the bitmap.
void TBitmap::LoadData(std::span<const std::uint8_t> Data) {
  if (Data.empty()) return LoadFromFileBytes({});
  TByteReader in(Data, "Invalid bitmap");
  std::size_t size = in.U32(0);
  in.Require(4 + size);
  LoadFromFileBytes(Data.subspan(4, size));
}

// Decodes first, so a bad file leaves the bitmap unchanged; empty bytes reset the image to 0×0.
void TBitmap::LoadFromFileBytes(std::span<const std::uint8_t> Bytes) {
  TPixelImage image;
  if (!Bytes.empty()) image = DecodeBitmap(Bytes);
  FBytes.assign(Bytes.begin(), Bytes.end());
  FImage = std::move(image);
  Changed();
}

void TBitmap::SetImage(const TPixelImage& Image) {
  FBytes = EncodeBitmap(Image);
  FImage = Image;
  Changed();
}

void TBitmap::Assign(TPersistent* Source) {
  auto* bitmap = dynamic_cast<TBitmap*>(Source);
  if (!bitmap) return TGraphic::Assign(Source);
  FBytes = bitmap->FBytes;
  FImage = bitmap->FImage;
  SetTransparent(bitmap->Transparent());
  Changed();
}

// ---- TPicture ------------------------------------------------------------------

namespace {

// Only these two class names can be created; any other, whether read from data or taken from a
// graphic, raises EInvalidGraphic.
std::unique_ptr<TGraphic> NewGraphic(std::string_view className) {
  if (className == "TIcon") return std::make_unique<TIcon>();
  if (className == "TBitmap") return std::make_unique<TBitmap>();
  throw EInvalidGraphic("Unknown graphic class " + std::string(className));
}

// Copies by making a graphic of the same class name and letting its Assign fill it.
std::unique_ptr<TGraphic> CopyOf(TGraphic& graphic) {
  std::unique_ptr<TGraphic> copy = NewGraphic(graphic.ClassName());
  copy->Assign(&graphic);
  return copy;
}

}  // namespace

VCL_PUBLISHED(TPicture) {
  p.Defined(
      "Data", [](const TPicture& pic) { return TFormValue::Binary(pic.SaveData()); },
      [](TPicture& pic, const TFormValue& v) {
        if (v.kind != TValueKind::Binary) throw EReadError("Invalid property value");
        try {
          pic.LoadData(v.binary);
        } catch (const EInvalidGraphic& e) {
          throw EReadError(e.Message());
        }
      });
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

// The picture owns a copy, so Value stays the caller's.
void TPicture::SetGraphic(TGraphic* Value) { Replace(Value ? CopyOf(*Value) : nullptr); }

TIcon* TPicture::Icon() {
  // An existing icon is kept with its data; anything else is replaced by an empty icon, so the
  // static_cast below always sees a TIcon.
  if (!dynamic_cast<TIcon*>(FGraphic.get())) Replace(std::make_unique<TIcon>());
  return static_cast<TIcon*>(FGraphic.get());
}

TBitmap* TPicture::Bitmap() {
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) Replace(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(FGraphic.get());
}

// One length byte, the class name, then the graphic's own data: a 'TIcon' starts with 05 and five
// letters before the .ico bytes. An empty picture stores nothing.
std::vector<std::uint8_t> TPicture::SaveData() const {
  if (!FGraphic || FGraphic->Empty()) return {};
  std::string name = FGraphic->ClassName();
  std::vector<std::uint8_t> data{static_cast<std::uint8_t>(name.size())};
  data.insert(data.end(), name.begin(), name.end());
  std::vector<std::uint8_t> graphic = FGraphic->SaveData();
  data.insert(data.end(), graphic.begin(), graphic.end());
  return data;
}

void TPicture::LoadData(std::span<const std::uint8_t> Data) {
  if (Data.empty()) return Replace(nullptr);
  std::size_t length = Data[0];
  if (Data.size() < 1 + length) throw EInvalidGraphic("Invalid picture data: the class name is cut short");
  std::string name(Data.begin() + 1, Data.begin() + 1 + static_cast<std::ptrdiff_t>(length));
  // The graphic is built and fully loaded before Replace, so an unknown class or bad data throws
  // and leaves the current graphic in place.
  std::unique_ptr<TGraphic> graphic = NewGraphic(name);
  graphic->LoadData(Data.subspan(1 + length));
  Replace(std::move(graphic));
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source) return Replace(nullptr);
  // A picture source passes on its graphic; a null graphic empties this picture.
  if (auto* picture = dynamic_cast<TPicture*>(Source)) return SetGraphic(picture->Graphic());
  if (auto* graphic = dynamic_cast<TGraphic*>(Source)) return SetGraphic(graphic);
  TPersistent::Assign(Source);
}

// Assigning destroys the old graphic. The new one's OnChange is routed to GraphicChanged so its
// edits raise this picture's OnChange, and the replacement itself notifies once.
void TPicture::Replace(std::unique_ptr<TGraphic> Graphic) {
  FGraphic = std::move(Graphic);
  if (FGraphic) FGraphic->SetOnChange(TNotifyEvent(this, &TPicture::GraphicChanged));
  Changed();
}

void TPicture::GraphicChanged(TObject*) { Changed(); }

void TPicture::Changed() {
  if (FOnChange) FOnChange(this);
}

}  // namespace vcl

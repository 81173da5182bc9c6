#pragma once
// Pictures as data: icons (32×32 in 16 colours, the platform's window and
// image icons) and bitmaps, and TPicture, which holds either. Each keeps the
// bytes it was given, so a form description written back stores them unchanged,
// and decodes them into pixels for a display to draw.
//
// Stored layouts, as form descriptions hold them:
//   Icon.Data     the bytes of a standard .ico file
//   Bitmap.Data   a 4-byte little-endian length, then the bytes of a .bmp file
//   Picture.Data  a short string naming the graphic class ('TIcon', 'TBitmap'),
//                 then that graphic's Data
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/ui/Graphics.h"

namespace vcl {

class EInvalidGraphic : public Exception {
  using Exception::Exception;
};

// The 16 colours of the classic VGA palette, in their usual order (black,
// maroon, green, olive, navy, purple, teal, silver, grey, red, lime, yellow,
// blue, fuchsia, aqua, white).
const std::array<TColor, 16>& StandardPalette16();

// The picture an icon holds: palette indices with a transparency mask.
struct TIconImage {
  static constexpr int Size = 32;
  std::array<TColor, 16> Palette = StandardPalette16();
  std::array<std::uint8_t, Size * Size> Pixels{};  // row by row from the top
  std::array<bool, Size * Size> Transparent{};     // where the background shows

  std::uint8_t Index(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y * Size + X)]; }
  bool IsTransparent(int X, int Y) const { return Transparent[static_cast<std::size_t>(Y * Size + X)]; }
  TColor Color(int X, int Y) const { return Palette[Index(X, Y) & 0x0F]; }
  void Set(int X, int Y, std::uint8_t Index, bool Transparent = false);
  friend bool operator==(const TIconImage&, const TIconImage&) = default;
};

// .ico bytes with one 32×32 image in 16 colours (a 4-bit DIB with its mask).
std::vector<std::uint8_t> EncodeIcon(const TIconImage& Image);
// Finds the 32×32 16-colour image of an .ico file; EInvalidGraphic when there is none.
TIconImage DecodeIcon(std::span<const std::uint8_t> Bytes);

// A picture in true colour: 0x00BBGGRR per pixel, row by row from the top.
struct TPixelImage {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Pixels;
  friend bool operator==(const TPixelImage&, const TPixelImage&) = default;
};

// An uncompressed .bmp of 1, 4, 8, 24 or 32 bits a pixel; EInvalidGraphic otherwise.
TPixelImage DecodeBitmap(std::span<const std::uint8_t> Bytes);
// A 24-bit .bmp.
std::vector<std::uint8_t> EncodeBitmap(const TPixelImage& Image);

class TGraphic : public TPersistent {
  VCL_CLASS(TGraphic, TPersistent)

public:
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The graphic's Data in its stored layout (empty for an empty graphic).
  virtual std::vector<std::uint8_t> SaveData() const = 0;
  // Raises EInvalidGraphic for bytes of the wrong layout; empty bytes clear it.
  virtual void LoadData(std::span<const std::uint8_t> Data) = 0;

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
  void Changed();

private:
  bool FTransparent = false;
  TNotifyEvent FOnChange;
};

class TIcon : public TGraphic {
  VCL_CLASS(TIcon, TGraphic)

public:
  bool Empty() const override { return FBytes.empty(); }
  int Width() const override { return Empty() ? 0 : TIconImage::Size; }
  int Height() const override { return Width(); }
  std::vector<std::uint8_t> SaveData() const override { return FBytes; }
  void LoadData(std::span<const std::uint8_t> Data) override;

  // The decoded picture; EInvalidGraphic for an empty icon.
  const TIconImage& Image() const;
  void SetImage(const TIconImage& Image);
  void Assign(TPersistent* Source) override;

private:
  std::vector<std::uint8_t> FBytes;  // the .ico file
  std::optional<TIconImage> FImage;
};

class TBitmap : public TGraphic {
  VCL_CLASS(TBitmap, TGraphic)

public:
  bool Empty() const override { return FBytes.empty(); }
  int Width() const override { return FImage.Width; }
  int Height() const override { return FImage.Height; }
  std::vector<std::uint8_t> SaveData() const override;
  void LoadData(std::span<const std::uint8_t> Data) override;

  // The bytes of the .bmp file and the pixels they hold.
  const std::vector<std::uint8_t>& FileBytes() const { return FBytes; }
  void LoadFromFileBytes(std::span<const std::uint8_t> Bytes);
  const TPixelImage& Image() const { return FImage; }
  void SetImage(const TPixelImage& Image);
  void Assign(TPersistent* Source) override;

private:
  std::vector<std::uint8_t> FBytes;
  TPixelImage FImage;
};

// Holds one graphic, an icon or a bitmap, and owns it.
class TPicture : public TPersistent {
  VCL_CLASS(TPicture, TPersistent)

public:
  TPicture();
  ~TPicture() override;

  TGraphic* Graphic() const { return FGraphic.get(); }
  // Takes a copy of the graphic; null empties the picture.
  void SetGraphic(TGraphic* Value);
  // The icon held, replacing any other graphic by an empty icon first.
  TIcon* Icon();
  TBitmap* Bitmap();
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // Data in the stored layout: the class name as a short string, then the graphic's data.
  std::vector<std::uint8_t> SaveData() const;
  void LoadData(std::span<const std::uint8_t> Data);

  void Assign(TPersistent* Source) override;

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

private:
  void Replace(std::unique_ptr<TGraphic> Graphic);
  void GraphicChanged(TObject* Sender);
  void Changed();

  std::unique_ptr<TGraphic> FGraphic;
  TNotifyEvent FOnChange;
};

}  // namespace vcl

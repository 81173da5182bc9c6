/*
 * Converts framebuffers to and from PNG through libpng. EncodePng drives libpng's low-level writer
 * into a growing byte vector, packing each pixel into three RGB bytes a row. WritePng encodes
 * first and only then opens the file, so an encoding error leaves no file touched. ReadPng uses
 * libpng's simplified reader, asks for BGRA and masks the alpha byte off each pixel. Every libpng
 * error becomes an EInvalidOperation through the error callback.
 */
#include "platform/display/Png.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/ui/Controls.h"

namespace vcl {

namespace {

// libpng's write callback appends each chunk of output to the vector registered as the io pointer
// in png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// libpng's error callback must not return, so it leaves libpng by throwing, and TGuard frees the
// structs as the exception unwinds.
[[noreturn]] void RaisePngError(png_structp, png_const_charp message) { throw EInvalidOperation(message); }
void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TFramebuffer& Picture) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, RaisePngError, IgnoreWarning);
  if (!png) throw EInvalidOperation("libpng cannot start");
  png_infop info = png_create_info_struct(png);
  // Destroys both structs on every exit, including the throw just below when info is null; it
  // holds references, so it sees the pointers as they are at that moment.
  struct TGuard {
    png_structp& png;
    png_infop& info;
    ~TGuard() { png_destroy_write_struct(&png, &info); }
  } guard{png, info};
  if (!info) throw EInvalidOperation("libpng cannot start");
  png_set_write_fn(png, &out, AppendToVector, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(Picture.Width()), static_cast<png_uint_32>(Picture.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Flat colours compress well with the cheapest filter; fast settings keep
  // a screenshot to a few milliseconds.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  // One packed RGB row, reused for every row; a width of 100 gives 300 bytes.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(Picture.Width()) * 3);
  for (int y = 0; y < Picture.Height(); ++y) {
    const TPixel* in = Picture.Row(y);
    for (int x = 0; x < Picture.Width(); ++x) {
      auto at = static_cast<std::size_t>(x) * 3;
      // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so 0x336699
      // becomes the bytes 0x33, 0x66 and 0x99.
      row[at] = static_cast<std::uint8_t>(in[x] >> 16);
      row[at + 1] = static_cast<std::uint8_t>(in[x] >> 8);
      row[at + 2] = static_cast<std::uint8_t>(in[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return out;
}

void WritePng(const TFramebuffer& Picture, const std::string& FileName) {
  std::vector<std::uint8_t> bytes = EncodePng(Picture);
  std::ofstream file(FileName, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // close() flushes, so a failed write or flush shows in the stream state checked here, and errno
  // supplies the reason.
  if (!file) throw EInvalidOperation("Cannot write " + FileName + ": " + std::strerror(errno));
}

TFramebuffer ReadPng(const std::string& FileName) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, FileName.c_str()))
    throw EInvalidOperation("Cannot read " + FileName + ": " + image.message);
  // The format is set after begin_read has filled in the size and before finish_read converts any
  // source type to four bytes a pixel.
  image.format = PNG_FORMAT_BGRA;
  TFramebuffer picture(static_cast<int>(image.width), static_cast<int>(image.height));
  std::vector<TPixel> pixels(picture.Pixels().size());
  // A row stride of 0 means rows are packed at the image width, which matches this buffer.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    throw EInvalidOperation("Cannot read " + FileName + ": " + image.message);
  // BGRA bytes are 0xAARRGGBB on a little-endian machine; drop the alpha.
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      picture.Row(y)[x] = pixels[static_cast<std::size_t>(y * picture.Width() + x)] & 0xFFFFFF;
  return picture;
}

}  // namespace vcl

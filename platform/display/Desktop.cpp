/*
 * Works out the screen scale and the colour scheme from the environment and the X settings.
 * VX_SCALE wins when it is set. Otherwise the Xft.dpi resource, read from the resource string
 * passed in, is rounded to quarter steps. A small reader walks an XSETTINGS block in the byte
 * order it declares, to find a string setting by name. The scheme comes from VX_THEME, then from
 * GTK_THEME.
 */
#include "platform/display/Desktop.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Exceptions.h"

// Last: Xlib's macros clash with the platform's names.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

namespace vcl {

namespace {

// A plain decimal number ("2", "1.25"): no sign, exponent, spaces or words.
std::optional<double> DecimalNumber(std::string_view text) {
  // Every character must be a digit or a dot. This rejects signs, exponents and spaces before
  // from_chars sees them. "1.2.3" passes this filter but stops early, so the end check rejects it.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
    return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An unset variable reads as empty, so unset and empty are treated alike everywhere below.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

double ParseScale(std::string_view Text) {
  std::optional<double> scale = DecimalNumber(Text);
  // Anything not a plain number, or outside 1 to kMaxScale, raises instead of being corrected:
  // "0.5", "-1" and "2x" all raise.
  if (!scale || *scale < 1 || *scale > kMaxScale)
    throw EConvertError("VX_SCALE must be a number from 1 to 4, such as 1, 1.25, 1.5 or 2; '" + std::string(Text) +
                        "' is not");
  return *scale;
}

double ScaleForDpi(double Dpi) {
  // The negated test also sends NaN and every density at or below 96 to a scale of 1.
  if (!(Dpi > 96)) return 1;
  // The density is rounded to quarter steps and clamped: 120 dpi gives 5/4 = 1.25, 110 gives 4.58,
  // which rounds to 5 and so 1.25, and 200 gives 8.33, which rounds to 8 and so 2.
  return std::clamp(std::round(Dpi / 96 * 4) / 4, 1.0, kMaxScale);
}

std::optional<double> XftDpi(std::string_view Resources) {
  // XrmInitialize runs once, on the first call, through the static's initialisation.
  static const bool initialised = (XrmInitialize(), true);
  (void)initialised;
  const std::string text(Resources);
  XrmDatabase database = XrmGetStringDatabase(text.c_str());
  if (!database) return std::nullopt;
  std::optional<double> dpi;
  char* type = nullptr;
  XrmValue value{};
  // The resource is looked up by name and class. Trailing spaces and tabs are trimmed, and a value
  // of zero or less counts as no density.
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    std::string_view found(value.addr);
    while (!found.empty() && (found.back() == ' ' || found.back() == '\t')) found.remove_suffix(1);
    dpi = DecimalNumber(found);
    if (dpi && *dpi <= 0) dpi.reset();
  }
  // The database is freed before returning. The number has already been copied out of value.addr,
  // which points into it.
  XrmDestroyDatabase(database);
  return dpi;
}

std::optional<double> ScaleFromEnvironment() {
  std::string_view scale = Environment("VX_SCALE");
  // An unset VX_SCALE means no override. A set but invalid one raises through ParseScale rather
  // than falling back.
  if (scale.empty()) return std::nullopt;
  return ParseScale(scale);
}

double ScreenScale(std::string_view Resources) {
  if (std::optional<double> scale = ScaleFromEnvironment()) return *scale;
  // With neither an override nor a usable Xft.dpi, 96 is assumed, which gives a scale of 1.
  return ScaleForDpi(XftDpi(Resources).value_or(96));
}

// ---- XSETTINGS ----

namespace {

// Reads the settings' fields in the byte order the data declares; once the
// data runs short every read fails and Ok() says so.
class TSettingsReader {
public:
  explicit TSettingsReader(std::span<const std::uint8_t> Data) : FData(Data) {
    // The first byte gives the byte order, and 1 means most significant first. A one-byte read is
    // the same in either order, so the default does not matter here. Three padding bytes follow
    // it.
    FBigEndian = Card(1) == 1;  // MSBFirst
    Skip(3);
  }

  bool Ok() const { return FOk; }
  std::uint32_t Card(std::size_t Bytes) {
    if (!Have(Bytes)) return 0;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < Bytes; ++i) {
      // The bytes are taken in the declared order. Little-endian 0x01 0x02 read as two bytes gives
      // 0x0201.
      const std::uint32_t byte = FData[FPos + (FBigEndian ? i : Bytes - 1 - i)];
      value = (value << 8) | byte;
    }
    FPos += Bytes;
    return value;
  }
  void Skip(std::size_t Bytes) {
    if (Have(Bytes)) FPos += Bytes;
  }
  // A string of that length and its padding to four bytes.
  std::string_view Text(std::size_t Length) {
    // The view points into Data, so it is valid only as long as the caller's bytes are.
    if (!Have(Length)) return {};
    std::string_view text(reinterpret_cast<const char*>(FData.data()) + FPos, Length);
    FPos += Length;
    // Padding to the next multiple of four: a length of 5 skips 3, and a length of 8 skips 0.
    Skip((4 - Length % 4) % 4);
    return text;
  }

private:
  bool Have(std::size_t Bytes) {
    // FPos never passes the size, so the subtraction cannot wrap. Once a read fails, FOk stays
    // false for every later read.
    FOk = FOk && Bytes <= FData.size() - FPos;
    return FOk;
  }

  std::span<const std::uint8_t> FData;
  std::size_t FPos = 0;
  bool FBigEndian = false;
  bool FOk = true;
};

enum : std::uint32_t { kSettingInteger = 0, kSettingString = 1, kSettingColor = 2 };

}  // namespace

std::optional<std::string> XSettingsString(std::span<const std::uint8_t> Data, std::string_view Name) {
  TSettingsReader reader(Data);
  // The header is the byte order and padding read by the constructor, then the serial and the
  // count of settings.
  reader.Skip(4);  // the serial
  const std::uint32_t count = reader.Card(4);
  // Each setting has a type byte, a padding byte, a two-byte name length, the padded name and a
  // four-byte serial, then its value. A short read ends the loop through Ok().
  for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
    const std::uint32_t type = reader.Card(1);
    reader.Skip(1);
    const std::string_view name = reader.Text(reader.Card(2));
    reader.Skip(4);  // the serial of its last change
    switch (type) {
      case kSettingInteger: reader.Skip(4); break;
      case kSettingColor: reader.Skip(8); break;
      case kSettingString: {
        const std::string_view value = reader.Text(reader.Card(4));
        // The first string setting whose name matches is returned. Integer and colour settings
        // with that name are skipped.
        if (reader.Ok() && name == Name) return std::string(value);
        break;
      }
      default: return std::nullopt;  // no length to skip it by
    }
  }
  return std::nullopt;
}

bool IsDarkThemeName(std::string_view Name) {
  std::string lower(Name);
  // Case is ignored, so "Adwaita-Dark" and "mydarktheme" both count as dark.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("dark") != std::string::npos;
}

std::optional<TColorScheme> EnvironmentScheme() {
  // VX_THEME must be exactly "dark" to give the dark scheme, and any other value gives light.
  // GTK_THEME is read only when VX_THEME is unset or empty.
  if (std::string_view theme = Environment("VX_THEME"); !theme.empty()) return theme == "dark" ? csDark : csLight;
  if (std::string_view gtk = Environment("GTK_THEME"); !gtk.empty()) return IsDarkThemeName(gtk) ? csDark : csLight;
  return std::nullopt;
}

}  // namespace vcl

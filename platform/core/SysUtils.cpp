#include "platform/core/SysUtils.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vcl {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }

// ---------------------------------------------------------------------------
// Integer text

std::string ToDigits(std::uint64_t value, unsigned base) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string r;
  do {
    r.push_back(digits[value % base]);
    value /= base;
  } while (value != 0);
  std::reverse(r.begin(), r.end());
  return r;
}

std::string ZeroPadded(std::string digits, int minDigits) {
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return digits;
}

std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// %u and %x see a negative argument as the classic platform does: a value that
// fits a 32-bit Integer is its 32-bit two's complement, anything wider its
// 64-bit one.
std::uint64_t AsUnsigned(std::int64_t value) {
  if (value < 0 && value >= INT32_MIN) return static_cast<std::uint32_t>(value);
  return static_cast<std::uint64_t>(value);
}

// ---------------------------------------------------------------------------
// Floating-point text

// An 80-bit extended carries 18 significant decimal digits; the conversion
// first reduces a value to them, then rounds in decimal, as the classic
// platform does (so 0.125 with two decimals gives 0.13, half away from zero).
constexpr int ExtendedDigits = 18;
constexpr int DefaultSignificantDigits = 15;
constexpr int DefaultDecimals = 2;

// A finite value as value = 0.d1d2d3... * 10^exponent. No digits means zero.
struct TDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

void StripTrailingZeros(TDecimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
}

TDecimal ToDecimal(long double value) {
  TDecimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buffer[64];
  // Scientific text "d.ddddde+XX" (with a leading '-' when negative).
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                              ExtendedDigits - 1);
  std::string_view text(buffer, result.ptr - buffer);
  std::size_t e = text.find('e');
  d.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  d.exponent = exponent + 1;
  StripTrailingZeros(d);
  return d;
}

// Keeps the first `count` significant digits, rounding half away from zero.
void RoundToDigits(TDecimal& d, int count) {
  if (count >= static_cast<int>(d.digits.size())) return;
  if (count < 0) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  bool roundUp = d.digits[count] >= '5';
  d.digits.resize(count);
  if (roundUp) {
    int i = count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(0, 1, '1');
      ++d.exponent;
    }
  }
  StripTrailingZeros(d);
}

char DigitAt(const TDecimal& d, int position) {
  return position >= 0 && position < static_cast<int>(d.digits.size()) ? d.digits[position] : '0';
}

std::string SignOf(const TDecimal& d) { return d.negative && !d.digits.empty() ? "-" : ""; }

std::string IntegerPart(const TDecimal& d) {
  if (d.exponent <= 0) return "0";
  std::string r;
  for (int i = 0; i < d.exponent; ++i) r += DigitAt(d, i);
  return r;
}

std::string WithThousandSeparators(const std::string& integerPart) {
  std::string r;
  for (std::size_t i = 0; i < integerPart.size(); ++i) {
    if (i > 0 && (integerPart.size() - i) % 3 == 0) r += ',';
    r += integerPart[i];
  }
  return r;
}

// Digits after the point, from the first fractional position up to `end`.
std::string FractionDigits(const TDecimal& d, int end) {
  std::string r;
  for (int i = d.exponent; i < end; ++i) r += DigitAt(d, i);
  return r;
}

std::string FixedBody(TDecimal d, int decimals, bool thousands) {
  RoundToDigits(d, d.exponent + decimals);
  std::string integerPart = IntegerPart(d);
  std::string r = SignOf(d) + (thousands ? WithThousandSeparators(integerPart) : integerPart);
  if (decimals > 0) r += '.' + FractionDigits(d, d.exponent + decimals);
  return r;
}

std::string Fixed(const TDecimal& d, int decimals) { return FixedBody(d, decimals, false); }
std::string Number(const TDecimal& d, int decimals) { return FixedBody(d, decimals, true); }

// Money in one fixed locale: "$" before the amount, the minus sign before that.
std::string Money(const TDecimal& d, int decimals) {
  std::string number = Number(d, decimals);
  return number.front() == '-' ? "-$" + number.substr(1) : "$" + number;
}

// "d.ddd" with `digits` significant digits, then E, the exponent's sign and at
// least three exponent digits: 1000 with 4 digits is "1.000E+003".
std::string Scientific(TDecimal d, int digits) {
  RoundToDigits(d, digits);
  std::string r = SignOf(d) + DigitAt(d, 0);
  if (digits > 1) {
    r += '.';
    for (int i = 1; i < digits; ++i) r += DigitAt(d, i);
  }
  int exponent = d.digits.empty() ? 0 : d.exponent - 1;
  return r + 'E' + (exponent < 0 ? '-' : '+') + ZeroPadded(std::to_string(std::abs(exponent)), 3);
}

// The shortest text with at most `digits` significant digits and no trailing
// zeros: fixed notation while the value has at most `digits` integer digits
// and is not below 0.0001, else scientific with a bare exponent ("1E20",
// "1.5E-7").
std::string General(TDecimal d, int digits) {
  RoundToDigits(d, digits);
  if (d.digits.empty()) return "0";
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent > digits || d.exponent < -3) {
    std::string r = SignOf(d) + d.digits[0];
    if (count > 1) r += '.' + d.digits.substr(1);
    return r + 'E' + std::to_string(d.exponent - 1);
  }
  std::string r = SignOf(d) + IntegerPart(d);
  if (count > d.exponent) r += '.' + FractionDigits(d, count);
  return r;
}

std::string NonFinite(long double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// ---------------------------------------------------------------------------
// Format

EConvertError InvalidFormat(std::string_view format) {
  return EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// One parsed directive %[index:][-][width][.precision]type.
struct TDirective {
  bool leftAlign = false;
  int width = 0;
  int precision = -1;  // -1: none given
  char type = 0;       // lower case
};

class TFormatter {
public:
  TFormatter(std::string_view format, std::initializer_list<TVarRec> args)
      : FFormat(format), FArgs(args.begin(), args.size()) {}

  std::string Run() {
    while (FPos < FFormat.size()) {
      std::size_t percent = FFormat.find('%', FPos);
      if (percent == std::string_view::npos) percent = FFormat.size();
      FResult.append(FFormat.substr(FPos, percent - FPos));
      FPos = percent;
      if (FPos < FFormat.size()) {
        ++FPos;
        WriteDirective();
      }
    }
    return std::move(FResult);
  }

private:
  [[noreturn]] void Fail() const { throw InvalidFormat(FFormat); }

  bool Accept(char c) {
    if (FPos < FFormat.size() && FFormat[FPos] == c) {
      ++FPos;
      return true;
    }
    return false;
  }

  const TVarRec::Value& NextArgument() {
    if (FArgIndex >= FArgs.size()) Fail();
    return FArgs[FArgIndex++].Get();
  }

  template <typename T>
  T NextArgumentOf() {
    const T* value = std::get_if<T>(&NextArgument());
    if (value == nullptr) Fail();
    return *value;
  }

  int NextIntArgument() {
    std::int64_t value = NextArgumentOf<std::int64_t>();
    if (value < -INT_MAX || value > INT_MAX) Fail();
    return static_cast<int>(value);
  }

  // Digits, '*' (the next argument, an integer) or nothing.
  std::optional<int> ReadCount() {
    if (Accept('*')) return NextIntArgument();
    if (FPos >= FFormat.size() || !IsDigit(FFormat[FPos])) return std::nullopt;
    long long value = 0;
    while (FPos < FFormat.size() && IsDigit(FFormat[FPos])) {
      value = value * 10 + (FFormat[FPos++] - '0');
      if (value > INT_MAX) Fail();
    }
    return static_cast<int>(value);
  }

  TDirective ReadDirective() {
    TDirective d;
    std::optional<int> number = ReadCount();
    if (Accept(':')) {
      if (!number || *number < 0) Fail();
      FArgIndex = static_cast<std::size_t>(*number);
      number.reset();
    }
    if (!number) {
      d.leftAlign = Accept('-');
      number = ReadCount();
    }
    // A negative width from '*' aligns left, as in C.
    d.width = std::abs(number.value_or(0));
    d.leftAlign = d.leftAlign || number.value_or(0) < 0;
    // A negative precision from '*' counts as none given.
    if (Accept('.')) d.precision = std::max(ReadCount().value_or(0), -1);
    if (FPos >= FFormat.size()) Fail();
    d.type = Lower(FFormat[FPos++]);
    return d;
  }

  void WriteDirective() {
    if (Accept('%')) {
      FResult += '%';
      return;
    }
    TDirective d = ReadDirective();
    std::string text = Convert(d);
    auto padding = static_cast<std::size_t>(std::max(d.width - static_cast<int>(text.size()), 0));
    if (!d.leftAlign) FResult.append(padding, ' ');
    FResult += text;
    if (d.leftAlign) FResult.append(padding, ' ');
  }

  std::string Convert(const TDirective& d) {
    switch (d.type) {
      case 'd': return Decimal(NextArgumentOf<std::int64_t>(), d.precision);
      case 'u': return ZeroPadded(ToDigits(AsUnsigned(NextArgumentOf<std::int64_t>()), 10), d.precision);
      case 'x': return ZeroPadded(ToDigits(AsUnsigned(NextArgumentOf<std::int64_t>()), 16), d.precision);
      case 'e': case 'f': case 'g': case 'n': case 'm': return Float(d);
      case 'p': return Pointer(NextArgumentOf<const void*>());
      case 's': return String(NextArgumentOf<std::string_view>(), d.precision);
      default: Fail();
    }
  }

  // Appended rather than "-" + digits: GCC 12 at -O3 takes the insertion that
  // operator+ makes for an overlapping copy (-Wrestrict).
  static std::string Decimal(std::int64_t value, int minDigits) {
    std::string text = value < 0 ? "-" : "";
    text += ZeroPadded(ToDigits(Magnitude(value), 10), minDigits);
    return text;
  }

  static std::string Pointer(const void* p) {
    return ZeroPadded(ToDigits(reinterpret_cast<std::uintptr_t>(p), 16), sizeof(void*) * 2);
  }

  static std::string String(std::string_view s, int maxChars) {
    if (maxChars >= 0 && static_cast<std::size_t>(maxChars) < s.size()) s = s.substr(0, maxChars);
    return std::string(s);
  }

  std::string Float(const TDirective& d) {
    long double value = NextArgumentOf<long double>();
    if (!std::isfinite(value)) return NonFinite(value);
    TDecimal decimal = ToDecimal(value);
    // Digits beyond what an extended carries would be padding, not the
    // value's: the precision stops at 18 digits, as the platform's does.
    const int significant =
        d.precision < 0 ? DefaultSignificantDigits : std::clamp(d.precision, 1, ExtendedDigits);
    const int decimals = d.precision < 0 ? DefaultDecimals : std::min(d.precision, ExtendedDigits);
    switch (d.type) {
      case 'e': return Scientific(decimal, significant);
      case 'f': return Fixed(decimal, decimals);
      case 'g': return General(decimal, significant);
      case 'n': return Number(decimal, decimals);
      default: return Money(decimal, decimals);
    }
  }

  std::string_view FFormat;
  std::span<const TVarRec> FArgs;
  std::size_t FPos = 0;
  std::size_t FArgIndex = 0;
  std::string FResult;
};

// ---------------------------------------------------------------------------
// StrToInt

std::optional<std::uint32_t> ParseMagnitude(std::string_view digits, int base) {
  std::uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, value, base);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<int> ParseDecimal(std::string_view digits, bool negative) {
  auto magnitude = ParseMagnitude(digits, 10);
  const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
  if (!magnitude || *magnitude > limit) return std::nullopt;
  return static_cast<int>(negative ? -static_cast<std::int64_t>(*magnitude) : *magnitude);
}

// Hexadecimal is a bit pattern: $FFFFFFFF is -1, as the classic platform
// reads it. Negated, it must be a magnitude within range: -$80000000 at most.
std::optional<int> ParseHex(std::string_view digits, bool negative) {
  auto magnitude = ParseMagnitude(digits, 16);
  if (!magnitude || (negative && *magnitude > 0x80000000u)) return std::nullopt;
  return static_cast<int>(negative ? 0u - *magnitude : *magnitude);
}

std::optional<int> TryStrToInt(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);
  if (text.starts_with('$')) return ParseHex(text.substr(1), negative);
  if (text.starts_with("0x") || text.starts_with("0X")) return ParseHex(text.substr(2), negative);
  return ParseDecimal(text, negative);
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<TVarRec> args) {
  try {
    return TFormatter(format, args).Run();
  } catch (const EConvertError&) {
    throw;
  } catch (const std::exception&) {
    // A width or precision too large to be made is the format's fault too.
    throw InvalidFormat(format);
  }
}

int StrToInt(std::string_view text) {
  std::optional<int> value = TryStrToInt(text);
  if (!value) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string UpperCase(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), UpCase);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), Lower);
  return r;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpCase(x) == UpCase(y); });
}

std::string Trim(std::string_view s) {
  auto first = std::find_if_not(s.begin(), s.end(), IsBlank);
  auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

bool IsValidIdent(std::string_view s) {
  return !s.empty() && IsIdentStart(s.front()) && std::all_of(s.begin() + 1, s.end(), IsIdentChar);
}

}  // namespace vcl

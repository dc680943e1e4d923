// The printf-like formats of form values, written without the C library's formatter.
#include "forms/formula/ValueFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/formula/FormulaNumbers.h"

namespace {

// With these limits the longest fixed text, about 309 digits before the point and some 100 after
// it, fits the buffer in ToChars.
constexpr int kMaxWidth = 100;
constexpr int kMaxPrecision = 100;

// One parsed conversion.
struct Conversion {
  bool left = false;
  bool plus = false;
  bool space = false;
  // The "#" flag: a 0x prefix for hexadecimal, a kept point and kept zeros for the floating kinds.
  bool alternate = false;
  bool zero = false;
  int width = 0;
  // Apart from 0, because an explicit zero precision differs from none: it prints nothing for
  // integer 0 and no decimals for "f".
  int precision = -1;  // none given
  wchar_t kind = 0;
};

// A value handed to a conversion.
struct Argument {
  // Tells which of the two numbers below is set; FormatArgument converts when the conversion wants
  // the other one.
  bool isDouble = false;
  long long integer = 0;
  double real = 0.0;
};

bool IsIntegerKind(wchar_t kind) {
  return kind == L'd' || kind == L'i' || kind == L'u' || kind == L'x' || kind == L'X';
}

bool IsFloatKind(wchar_t kind) {
  return kind == L'f' || kind == L'e' || kind == L'E' || kind == L'g' || kind == L'G';
}

// A decimal number of at most the limit at the position; false when it is larger.
bool ReadBounded(std::wstring_view format, std::size_t& at, int limit, int& value) {
  // No digits at all is a success with 0, so "%.f" means precision 0.
  value = 0;
  while (at < format.size() && format[at] >= L'0' && format[at] <= L'9') {
    value = value * 10 + (format[at] - L'0');
    // Checked after each digit, so the number cannot overflow however long the run of digits is.
    if (value > limit) return false;
    ++at;
  }
  return true;
}

// The conversion starting at the "%" at the position; its length, 0 when the text there is not
// a conversion.
std::size_t ParseConversion(std::wstring_view format, std::size_t start, Conversion& out) {
  // Flags may come in any order and repeat. A leading 0 is taken as a flag before the width is
  // read: "%05d" is the zero flag with width 5.
  std::size_t at = start + 1;
  out = Conversion{};
  for (; at < format.size(); ++at) {
    const wchar_t c = format[at];
    if (c == L'-') {
      out.left = true;
    } else if (c == L'+') {
      out.plus = true;
    } else if (c == L' ') {
      out.space = true;
    } else if (c == L'#') {
      out.alternate = true;
    } else if (c == L'0') {
      out.zero = true;
    } else {
      break;
    }
  }
  if (!ReadBounded(format, at, kMaxWidth, out.width)) return 0;
  if (at < format.size() && format[at] == L'.') {
    ++at;
    if (!ReadBounded(format, at, kMaxPrecision, out.precision)) return 0;
  }
  if (at >= format.size()) return 0;
  const wchar_t kind = format[at];
  if (!IsIntegerKind(kind) && !IsFloatKind(kind)) return 0;
  out.kind = kind;
  // The length counts the percent sign and the kind: 6 for "%05.1f".
  return at + 1 - start;
}

std::string UnsignedDigits(unsigned long long value, int base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  // The body runs once even for 0, which therefore gives "0" and not an empty text.
  do {
    text.insert(text.begin(), digits[value % static_cast<unsigned>(base)]);
    value /= static_cast<unsigned>(base);
  } while (value != 0);
  return text;
}

// Sign (or prefix) and body padded to the width.
std::wstring Pad(const Conversion& conversion, const std::string& sign, std::string body,
                 bool zeroAllowed) {
  std::string text;
  const std::size_t length = sign.size() + body.size();
  const auto width = static_cast<std::size_t>(conversion.width);
  // The width is a minimum; longer text is never cut.
  if (length >= width) {
    text = sign + body;
  } else if (conversion.left) {
    // The left flag is tested first and so overrides the zero flag.
    text = sign + body + std::string(width - length, ' ');
  } else if (conversion.zero && zeroAllowed) {
    // Zeros go between sign and digits: -42 under "%06d" has length 3, so three zeros make
    // "-00042". This is why the sign arrives apart from the body.
    text = sign + std::string(width - length, '0') + body;
  } else {
    text = std::string(width - length, ' ') + sign + body;
  }
  // The text is plain ASCII, so widening it character by character is exact.
  return std::wstring(text.begin(), text.end());
}

std::wstring FormatInteger(const Conversion& conversion, long long value) {
  std::string sign;
  std::string digits;
  if (conversion.kind == L'd' || conversion.kind == L'i') {
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the
    // signed type. It yields 9223372036854775808 here.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    digits = UnsignedDigits(magnitude, 10, false);
    if (negative) {
      sign = "-";
    } else if (conversion.plus) {
      sign = "+";
    } else if (conversion.space) {
      sign = " ";
    }
  } else {
    // The unsigned kinds print the two's complement bits: -1 under "%x" gives sixteen f's. The
    // plus and space flags have no effect on them.
    const auto bits = static_cast<unsigned long long>(value);
    const bool hex = conversion.kind != L'u';
    digits = UnsignedDigits(bits, hex ? 16 : 10, conversion.kind == L'X');
    // The prefix travels as the sign so that zero padding falls behind it: 255 under "%#06x" is
    // "0x00ff". Zero gets no prefix.
    if (hex && conversion.alternate && bits != 0) sign = conversion.kind == L'X' ? "0X" : "0x";
  }
  if (conversion.precision >= 0) {
    // An explicit precision is the least number of digits: 42 under "%.4d" is "0042", and 0 under
    // "%.0d" has none.
    if (conversion.precision == 0 && digits == "0") digits.clear();
    if (digits.size() < static_cast<std::size_t>(conversion.precision)) {
      digits.insert(0, static_cast<std::size_t>(conversion.precision) - digits.size(), '0');
    }
  }
  // A given precision switches the zero flag off, so 42 under "%08.3d" is padded with blanks:
  // five, then "042".
  return Pad(conversion, sign, digits, conversion.precision < 0);
}

std::string ToChars(double value, std::chars_format form, int precision) {
  char buffer[1024];
  // std::to_chars ignores the locale, so the decimal point is a "." everywhere.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, form, precision);
  if (error != std::errc{}) return "0";
  return std::string(buffer, end);
}

// The decimal exponent of the value written with the precision in the scientific form.
int ScientificExponent(double value, int precision) {
  // Taken from the rounded text because rounding can carry into a new digit: 9.99 with precision 1
  // is written "1.0e+01", so the exponent is 1 and not 0.
  const std::string text = ToChars(value, std::chars_format::scientific, precision);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return 0;
  int exponent = 0;
  // std::from_chars accepts a minus but no plus, so a "+" is skipped and a "-" is left in.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  return exponent;
}

// Trailing zeros of the fraction go, and then a bare point.
void DropTrailingZeros(std::string& text) {
  const std::size_t point = text.find('.');
  // Without a point the zeros belong to the whole number: "100" must stay "100".
  if (point == std::string::npos) return;
  const std::size_t e = text.find('e');
  const std::size_t fractionEnd = e == std::string::npos ? text.size() : e;
  std::size_t cut = fractionEnd;
  while (cut > point + 1 && text[cut - 1] == '0') --cut;
  // When the whole fraction was zeros the point goes too: "2.000" becomes "2", and "1.500e+10"
  // becomes "1.5e+10".
  if (cut == point + 1) cut = point;
  text.erase(cut, fractionEnd - cut);
}

// A point after the leading digits when the text has none.
void EnsurePoint(std::string& text) {
  if (text.find('.') != std::string::npos) return;
  const std::size_t e = text.find('e');
  // The point goes before an exponent, not at the end: "3e+00" becomes "3.e+00".
  text.insert(e == std::string::npos ? text.size() : e, 1, '.');
}

std::wstring FormatDouble(const Conversion& conversion, double value) {
  const bool upper = conversion.kind == L'E' || conversion.kind == L'G';
  std::string sign;
  // The sign bit is read instead of comparing with 0, so negative zero keeps its minus. Everything
  // below works on the magnitude.
  if (std::signbit(value)) {
    sign = "-";
  } else if (conversion.plus) {
    sign = "+";
  } else if (conversion.space) {
    sign = " ";
  }
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    std::string body = std::isnan(magnitude) ? "nan" : "inf";
    if (upper) body = std::isnan(magnitude) ? "NAN" : "INF";
    // Zero padding is refused here, since zeros in front of "inf" or "nan" would make no number;
    // blanks are used.
    return Pad(conversion, sign, body, false);
  }
  const int precision = conversion.precision < 0 ? 6 : conversion.precision;
  std::string body;
  if (conversion.kind == L'f') {
    body = ToChars(magnitude, std::chars_format::fixed, precision);
    if (conversion.alternate) EnsurePoint(body);
  } else if (conversion.kind == L'e' || conversion.kind == L'E') {
    body = ToChars(magnitude, std::chars_format::scientific, precision);
    if (conversion.alternate) EnsurePoint(body);
  } else {
    // For the "g" kinds the precision counts significant digits, at least one.
    const int significant = precision == 0 ? 1 : precision;
    const int exponent = magnitude == 0.0 ? 0 : ScientificExponent(magnitude, significant - 1);
    // With the default 6 digits, 1234567 has exponent 6 and turns into "1.23457e+06", while 0.0001
    // with exponent -4 stays fixed.
    if (exponent < significant && exponent >= -4) {
      // Digits before the point use up part of the precision: 123.456 has exponent 2, so 6 digits
      // leave 3 decimals. A negative exponent adds decimals.
      body = ToChars(magnitude, std::chars_format::fixed, significant - 1 - exponent);
    } else {
      body = ToChars(magnitude, std::chars_format::scientific, significant - 1);
    }
    if (conversion.alternate) {
      EnsurePoint(body);
    } else {
      DropTrailingZeros(body);
    }
  }
  // Done last because the helpers above search for a lower-case "e".
  if (upper) {
    for (char& c : body) {
      if (c == 'e') c = 'E';
    }
  }
  return Pad(conversion, sign, body, true);
}

std::wstring FormatArgument(const Conversion& conversion, const Argument& argument) {
  if (IsIntegerKind(conversion.kind)) {
    long long value = argument.integer;
    if (argument.isDouble) {
      // Truncated toward zero and held in the range; NaN gives 0.
      const double real = std::trunc(argument.real);
      // NaN fails both comparisons below and would reach the cast, which has no defined result for
      // it.
      if (std::isnan(real)) {
        value = 0;
      } else if (real >= 9223372036854775807.0) {
        value = INT64_MAX;
      } else if (real <= -9223372036854775808.0) {
        value = INT64_MIN;
      } else {
        value = static_cast<long long>(real);
      }
    }
    return FormatInteger(conversion, value);
  }
  return FormatDouble(conversion,
                      argument.isDouble ? argument.real : static_cast<double>(argument.integer));
}

std::wstring Format(std::wstring_view format, const std::vector<Argument>& arguments) {
  std::wstring out;
  std::size_t next = 0;
  std::size_t at = 0;
  while (at < format.size()) {
    const wchar_t c = format[at];
    if (c != L'%') {
      out += c;
      ++at;
      continue;
    }
    // Tested before ParseConversion, which would refuse the second percent sign and leave both in
    // the text.
    if (at + 1 < format.size() && format[at + 1] == L'%') {
      out += L'%';
      at += 2;
      continue;
    }
    Conversion conversion;
    const std::size_t length = ParseConversion(format, at, conversion);
    // Only the percent sign is copied; the scan goes on right behind it, so the rest of a refused
    // sequence comes out as ordinary text.
    if (length == 0) {
      out += c;
      ++at;
      continue;
    }
    // An argument is used up only by a conversion that parsed; a literal sequence takes none.
    if (next < arguments.size()) {
      out += FormatArgument(conversion, arguments[next++]);
    } else {
      out.append(format.substr(at, length));
    }
    at += length;
  }
  return out;
}

}  // namespace

std::wstring FormatValueText(std::wstring_view format, std::wstring_view value) {
  Argument argument;
  // The text and the end of the format choose how the value is read, not the conversion itself.
  // "12" under "%.2f kg" is read as an integer and still prints "12.00 kg", because FormatArgument
  // converts it.
  const bool asDouble = value.find(L'.') != std::wstring_view::npos ||
                        (!format.empty() && (format.back() == L'f' || format.back() == L'F'));
  if (asDouble) {
    argument.isDouble = true;
    argument.real = formula::LeadingDouble(value);
  } else {
    argument.integer = formula::LeadingInteger(value);
  }
  return Format(format, {argument});
}

std::wstring FormatRowNumber(std::wstring_view format, long long index1, long long count) {
  Argument first;
  first.integer = index1;
  Argument second;
  second.integer = count;
  // The order of the arguments fixes their meaning: "Row %d of %d" with 3 and 10 gives "Row 3 of
  // 10".
  return Format(format, {first, second});
}

// The printf-like formats of form values, written without the C library's formatter and always
// in the C locale. A format holds literal text and conversions of the form
// %[flags][width][.precision]conversion with flags from "-+ #0", a width and a precision of at
// most 100 and a conversion of d, i, u, x, X, f, e, E, g or G. "%%" is a percent sign. Every
// other "%" sequence (other conversions, "%s", "%n", "*", a width or precision above 100) is
// literal text, and so is every conversion after the ones a call has values for.
#pragma once

#include <string>
#include <string_view>

// The value under the format's first conversion: read as a double (sign, digits, point,
// exponent; 0 without a number) when it contains "." or the format ends with "f" or "F",
// else as a 64-bit integer (sign and digits, 0 without any, held at the range's ends). Integer
// conversions of a double take it truncated toward zero.
[[nodiscard]] std::wstring FormatValueText(std::wstring_view format, std::wstring_view value);

// A row number format: the first conversion receives the 1-based index, the second the count;
// third and later conversions stay as written.
[[nodiscard]] std::wstring FormatRowNumber(std::wstring_view format, long long index1,
                                           long long count);

// Parsers of the value texts in data files: booleans, numbers, pairs,
// rectangles and colours. Locale-independent; decimal forms only (no hex,
// inf or nan), and results always finite.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tolm {

// "true" in any letter case; anything else (null included) is false.
bool StringToBool(const char* text);
// Leading white space, optional sign, decimal digits; stops at the first
// other character. 0 when there is no number; saturates at the int range.
int StringToInt(const char* text);
// Leading white space, then a decimal number with optional sign, fraction and
// exponent, read as a double and narrowed to float (beyond the float range:
// the largest float of that sign). 0 when there is no number.
float StringToFloat(const char* text);
// The same number; false (out untouched) when the text holds none.
bool ParseFloat(const char* text, float* out);

// The comma forms read one number after another; each number may follow white
// space but each comma must follow the previous number directly. Reading
// stops at the first misfit and the values read before it stay; the others
// keep their defaults. Each returns how many numbers it read.
// "x,y", defaults 0, 0.
int ParseFloatPair(const char* text, float* x, float* y);
// "left,top,right,bottom", defaults 0.
int ParseRect(const char* text, float* left, float* top, float* right, float* bottom);
// "red,green,blue,alpha" as integers, each clamped to 0..255; defaults 0, 0, 0,
// 255. The result is the packed colour 0xAARRGGBB (Color::argb).
uint32_t ParseColor(const char* text, int* count = nullptr);

// printf into buffer of size bytes (terminator included); a text that does not
// fit is cut without splitting a two-byte character. Returns the length written.
size_t FormatText(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace Tolm

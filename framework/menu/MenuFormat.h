// The value format of a slider: a printf format from data, checked before any use.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// The largest width and precision a value format may ask for.
constexpr int kMaxValueFormatField = 64;
// True when format holds exactly one conversion %[flags][width][.prec][l]{f,F,e,E,g,G,a,A}
// with width and precision at most kMaxValueFormatField (and any number of "%%"); only
// such a format may be given the slider's double.
bool IsValueFormat(const std::string& format);
// format itself when it is a value format or empty, else "%g" with a "×" line naming it.
std::string CheckValueFormat(const std::string& format);

// printf into a 1024-byte text: a longer result is cut to 1023 bytes, never inside a
// two-byte character.
constexpr size_t kMenuTextBuffer = 1024;
std::string FormatMenuTextV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// A slider's value through its checked format (empty: empty text).
std::string FormatMenuValue(const std::string& format, double value);

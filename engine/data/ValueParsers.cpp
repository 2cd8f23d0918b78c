// Value parsers: our own scanners, so neither the locale nor strtod's extra
// forms (hex, inf, nan) change what a data file means.
#include "engine/data/ValueParsers.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>

#include "engine/core/ShiftJis.h"
#include "engine/math/Color.h"

namespace Tolm {

namespace {

// The range covers tab, line feed, vertical tab, form feed and carriage return. Comparing directly
// avoids isspace, which depends on the locale and must not be given a negative char.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads an integer at p, advancing p past it; false (p unchanged) when none.
bool ScanInt(const char*& p, int* out) {
    // Works on a copy, so white space or a sign with no digit after it leaves p where it was.
    const char* s = p;
    while (IsSpace(*s)) {
        ++s;
    }
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') {
        ++s;
    }
    if (!IsDigit(*s)) {
        return false;
    }
    long long value = 0;
    for (; IsDigit(*s); ++s) {
        // Once the value is past the int range it stops growing, but the loop still consumes the
        // digits, so p ends after the whole number. "99999999999" stops at 9999999999, which fits
        // a long long, and is then clamped to 2147483647.
        if (value <= static_cast<long long>(INT_MAX) + 1) {
            value = value * 10 + (*s - '0');
        }
    }
    // Negated while still a long long, so 2147483648 can become INT_MIN without overflow.
    if (negative) {
        value = -value;
    }
    *out = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    p = s;
    return true;
}

// Reads a decimal number at p, advancing p past it; false (p unchanged) when none.
bool ScanFloat(const char*& p, float* out) {
    const char* s = p;
    while (IsSpace(*s)) {
        ++s;
    }
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') {
        ++s;
    }
    // The number starts after the sign because from_chars accepts neither a plus sign nor leading
    // white space; the sign is put back at the end.
    const char* begin = s;
    int intDigits = 0;
    int leadingZeros = 0;  // zeros before the first non-zero digit
    bool nonZero = false;
    for (; IsDigit(*s); ++s) {
        ++intDigits;
        nonZero = nonZero || *s != '0';
        leadingZeros += nonZero ? 0 : 1;
    }
    int fracDigits = 0;
    // Zeros between the point and the first non-zero digit, counted only while no non-zero digit
    // has been seen: 2 for "0.005", 0 for "1.005".
    int fracZeros = 0;
    if (*s == '.') {
        ++s;
        for (; IsDigit(*s); ++s) {
            ++fracDigits;
            if (!nonZero && *s == '0') {
                ++fracZeros;
            }
            nonZero = nonZero || *s != '0';
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" are numbers, "." and "-" are
    // not.
    if (intDigits + fracDigits == 0) {
        return false;
    }
    long long exponent = 0;
    if (*s == 'e' || *s == 'E') {
        const char* e = s + 1;
        bool expNegative = *e == '-';
        if (*e == '-' || *e == '+') {
            ++e;
        }
        // The exponent belongs to the number only if a digit follows. In "2em" s stays on the e,
        // and the result is 2.
        if (IsDigit(*e)) {
            for (; IsDigit(*e); ++e) {
                // Limits the exponent to nine significant digits, so it cannot overflow, while the
                // remaining digits are still consumed.
                if (exponent < 100000000) {
                    exponent = exponent * 10 + (*e - '0');
                }
            }
            exponent = expNegative ? -exponent : exponent;
            s = e;
        }
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(begin, s, value, std::chars_format::general);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: the decimal magnitude decides.
        long long magnitude = (intDigits > leadingZeros ? intDigits - leadingZeros : -fracZeros) + exponent;
        // from_chars leaves value unset on a range error, so it is chosen here. "1e400" has
        // magnitude 1 + 400 and becomes DBL_MAX; "0.001e-400" has -2 - 400 and becomes 0.
        value = magnitude > 0 ? DBL_MAX : 0.0;
    }
    // Limits the double before narrowing, so the float stays finite. The sign is still off, so one
    // test covers both directions.
    if (value > FLT_MAX) {
        value = FLT_MAX;
    }
    float narrowed = static_cast<float>(value);
    *out = negative ? -narrowed : narrowed;
    p = s;
    return true;
}

// Returns the index of the first number that could not be read, which is also how many were
// stored. "5,,7" stores 5, passes the first comma, finds no number at the second and returns 1.
// The outputs from there on are not written, so callers set defaults first.
template <class T, class Scan>
int ScanList(const char* text, T* const* outs, int count, Scan scan) {
    if (text == nullptr) {
        return 0;
    }
    const char* p = text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (*p != ',') {
                return i;
            }
            ++p;
        }
        T value;
        if (!scan(p, &value)) {
            return i;
        }
        *outs[i] = value;
    }
    // Text after the last wanted number is not examined: "1,2,3" read as a pair gives 2.
    return count;
}

}  // namespace

// Compares byte by byte and stops at the first difference, so a shorter text such as "tr" ends the
// loop at its own terminator and is not read past it.
bool StringToBool(const char* text) {
    if (text == nullptr) {
        return false;
    }
    const char* word = "true";
    for (; *word != '\0'; ++word, ++text) {
        // Folds only A to Z, independent of the locale: 'T' is 84, and adding 32 gives 't', 116.
        char c = *text >= 'A' && *text <= 'Z' ? static_cast<char>(*text + 32) : *text;
        if (c != *word) {
            return false;
        }
    }
    // The whole text must match, so "true " with a trailing space is false.
    return *text == '\0';
}

int StringToInt(const char* text) {
    int value = 0;
    if (text != nullptr) {
        ScanInt(text, &value);
    }
    return value;
}

float StringToFloat(const char* text) {
    float value = 0.0f;
    if (text != nullptr) {
        ScanFloat(text, &value);
    }
    return value;
}

bool ParseFloat(const char* text, float* out) {
    return text != nullptr && ScanFloat(text, out);
}

int ParseFloatPair(const char* text, float* x, float* y) {
    *x = *y = 0.0f;
    // The zeros are already stored at this point, so a null or unreadable text leaves 0, 0 and
    // returns 0.
    float* outs[] = {x, y};
    return ScanList(text, outs, 2, ScanFloat);
}

int ParseRect(const char* text, float* left, float* top, float* right, float* bottom) {
    *left = *top = *right = *bottom = 0.0f;
    float* outs[] = {left, top, right, bottom};
    return ScanList(text, outs, 4, ScanFloat);
}

uint32_t ParseColor(const char* text, int* count) {
    int red = 0, green = 0, blue = 0, alpha = 255;
    int* outs[] = {&red, &green, &blue, &alpha};
    // The components are read as integers, so a fraction ends the list: "1.5,2,3" reads red as 1,
    // stops at the point and leaves green and blue 0 and alpha 255.
    int read = ScanList(text, outs, 4, ScanInt);
    if (count != nullptr) {
        *count = read;
    }
    return Color::FromRGBA(red, green, blue, alpha).argb;
}

size_t FormatText(char* buffer, size_t size, const char* format, ...) {
    // Besides protecting the write, this keeps size - 1 below from wrapping.
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    // A negative count is a formatting error; the buffer is emptied so that the caller still gets
    // a terminated string.
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    size_t length = static_cast<size_t>(n);
    // vsnprintf returns the length the full text would have had, so a value of size or more means
    // it was cut. With size 8 and a 10-byte text, seven bytes were kept; if the seventh is a lead
    // byte, the length becomes 6.
    if (length >= size) {
        // vsnprintf may have cut a two-byte character in half.
        length = SjisSafeCut(buffer, length, size - 1);
        buffer[length] = '\0';
    }
    return length;
}

}  // namespace Tolm

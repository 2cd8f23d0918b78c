// The value format check of sliders.
#include "framework/menu/MenuFormat.h"

#include <cstdio>
#include <cstring>

#include "engine/core/ShiftJis.h"

#include "engine/system/Log.h"
#include "framework/menu/Texts.h"

namespace {

// Checks printf formats that come from data, and prints menu text and slider values through fixed
// buffers. IsValueFormat scans a format once, with ReadField bounding its digit runs.
// CheckValueFormat uses it to swap a bad format for "%g", and FormatMenuValue asks it again right
// before printing, so it does not rely on an earlier check.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of digits; false when it exceeds kMaxValueFormatField (a huge width or
// precision makes one printf call take seconds).
bool ReadField(const char*& p) {
    int value = 0;
    while (IsDigit(*p)) {
        value = value * 10 + (*p - '0');
        // Tested after each digit, so value stays at 649 or less and a long run of digits cannot
        // overflow the int.
        if (value > kMaxValueFormatField) {
            return false;
        }
        ++p;
    }
    return true;
}

}  // namespace

bool IsValueFormat(const std::string& format) {
    int conversions = 0;
    const char* p = format.c_str();
    while (*p != '\0') {
        if (*p != '%') {
            ++p;
            continue;
        }
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) {
            ++p;
        }
        if (!ReadField(p)) {
            return false;
        }
        if (*p == '.') {
            ++p;
            if (!ReadField(p)) {
                return false;
            }
        }
        if (*p == 'l') {
            ++p;
        }
        // strchr also finds the zero that ends its list, so the end of the string needs its own
        // test. A "*" width fails here too; it would take an extra argument.
        if (*p == '\0' || std::strchr("fFeEgGaA", *p) == nullptr) {
            return false;
        }
        ++p;
        ++conversions;
    }
    // "%%" alone counts 0 and "%f %f" counts 2; both fail, since exactly one double is passed.
    return conversions == 1;
}

std::string CheckValueFormat(const std::string& format) {
    if (format.empty() || IsValueFormat(format)) {
        return format;
    }
    Tolm::WriteLog(menutext::BadValueFormat, format.c_str());
    return "%g";
}

std::string FormatMenuTextV(const char* format, va_list args) {
    char text[kMenuTextBuffer];
    int length = std::vsnprintf(text, sizeof text, format, args);
    if (length < 0) {
        return std::string();
    }
    // vsnprintf returns the length the whole text needs, not what was written: 1500 keeps 1023
    // bytes, 20 keeps 20.
    size_t kept = static_cast<size_t>(length) < sizeof text ? static_cast<size_t>(length) : sizeof text - 1;
    return std::string(text, Tolm::SjisSafeCut(text, kept, sizeof text - 1));
}

std::string FormatMenuValue(const std::string& format, double value) {
    if (format.empty()) {
        return std::string();
    }
    // Only a format IsValueFormat accepts gets here: it takes exactly this one double.
    const std::string& checked = IsValueFormat(format) ? format : std::string("%g");
    char text[kMenuTextBuffer];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int length = std::snprintf(text, sizeof text, checked.c_str(), value);
#pragma GCC diagnostic pop
    if (length < 0) {
        return std::string();
    }
    size_t kept = static_cast<size_t>(length) < sizeof text ? static_cast<size_t>(length) : sizeof text - 1;
    return std::string(text, kept);
}

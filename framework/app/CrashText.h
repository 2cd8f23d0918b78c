// Report lines made in a signal handler: a printf of the few conversions the crash texts use, allocating nothing.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace crashreport {

// Writes at most size - 1 bytes and a terminator (size 0: nothing) and answers the length the
// whole text would have, as snprintf does. Conversions: %s, %d, %i, %u, %x, %X, %p ("0x..."
// lowercase, "(nil)" for null) and %%, with the '-' and '0' flags, a width, and the h, l, ll
// and z lengths. Anything else is copied as it stands.
size_t FormatCrashText(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
size_t FormatCrashTextV(char* out, size_t size, const char* format, va_list args) __attribute__((format(printf, 3, 0)));

}  // namespace crashreport

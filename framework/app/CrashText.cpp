// The crash report's own printf: integers, strings and pointers into a caller's buffer.
#include "framework/app/CrashText.h"

#include <cstdint>

namespace crashreport {

namespace {

// Counts each byte offered but stores only those that leave room for the terminator, so formatting
// runs to its end with a full buffer and the whole length is still known. With size 4 and the text
// abcdef, a, b and c are stored, Finish puts the terminator at index 3 and Length answers 6.
class Sink {
public:
    Sink(char* out, size_t size) : out_(out), size_(size) {}
    void Put(char c) {
        // Written as a sum because size_ - 1 would wrap round for size 0 and let bytes through.
        if (length_ + 1 < size_) {
            out_[length_] = c;
        }
        ++length_;
    }
    void Repeat(char c, int count) {
        for (int i = 0; i < count; ++i) {
            Put(c);
        }
    }
    void Finish() {
        if (size_ > 0) {
            out_[length_ < size_ ? length_ : size_ - 1] = '\0';
        }
    }
    size_t Length() const { return length_; }

private:
    char* out_;
    size_t size_;
    size_t length_ = 0;
};

struct Spec {
    bool left = false;
    bool zero = false;
    int width = 0;
};

// text of n bytes, padded to the width.
void Field(Sink& sink, const Spec& spec, const char* text, int n, char pad) {
    // The width counts bytes, so a two-byte Shift-JIS character takes two of it; text longer than
    // the width is not cut.
    int fill = spec.width > n ? spec.width - n : 0;
    if (!spec.left) {
        sink.Repeat(pad, fill);
    }
    for (int i = 0; i < n; ++i) {
        sink.Put(text[i]);
    }
    // Padding after the text is spaces whatever pad is.
    if (spec.left) {
        sink.Repeat(' ', fill);
    }
}

// Puts sign, prefix, zeros and digits in that order, so zero padding lands inside the number: -42
// under %05d has total 3 and fill 2 and gives -0042. Space padding goes outside the sign instead.
void Unsigned(Sink& sink, const Spec& spec, unsigned long long v, unsigned base, bool upper, bool negative,
              const char* prefix) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // A 64-bit value needs at most 20 digits in base 10 and 16 in base 16. They are stored lowest
    // first and put out in reverse.
    char text[32];
    int n = 0;
    // The test comes last so that zero still yields one digit.
    do {
        text[n++] = digits[v % base];
        v /= base;
    } while (v != 0);
    int prefixLength = 0;
    while (prefix[prefixLength] != '\0') {
        ++prefixLength;
    }
    int total = n + (negative ? 1 : 0) + prefixLength;
    int fill = spec.width > total ? spec.width - total : 0;
    // The '-' flag overrides '0': zeros added after the digits would change the number.
    bool zeros = spec.zero && !spec.left;
    if (!spec.left && !zeros) {
        sink.Repeat(' ', fill);
    }
    if (negative) {
        sink.Put('-');
    }
    for (int i = 0; i < prefixLength; ++i) {
        sink.Put(prefix[i]);
    }
    if (zeros) {
        sink.Repeat('0', fill);
    }
    while (n > 0) {
        sink.Put(text[--n]);
    }
    if (spec.left) {
        sink.Repeat(' ', fill);
    }
}

}  // namespace

size_t FormatCrashTextV(char* out, size_t size, const char* format, va_list args) {
    Sink sink(out, size);
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            sink.Put(*p);
            continue;
        }
        const char* start = p++;
        Spec spec;
        for (; *p == '-' || *p == '0'; ++p) {
            (*p == '-' ? spec.left : spec.zero) = true;
        }
        for (; *p >= '0' && *p <= '9'; ++p) {
            // Further digits are consumed but no longer counted, which keeps the int from
            // overflowing; the largest width that can result is 40959, from 4095 followed by a 9.
            if (spec.width < 4096) {
                spec.width = spec.width * 10 + (*p - '0');
            }
        }
        int longs = 0;
        bool size_t_length = false;
        // An h is skipped uncounted, since a short argument is promoted to int when passed.
        for (;; ++p) {
            if (*p == 'l') {
                ++longs;
            } else if (*p == 'z') {
                size_t_length = true;
            } else if (*p != 'h') {
                break;
            }
        }
        switch (*p) {
            case '%':
                sink.Put('%');
                break;
            case 's': {
                const char* s = va_arg(args, const char*);
                if (s == nullptr) {
                    s = "(null)";
                }
                int n = 0;
                while (s[n] != '\0') {
                    ++n;
                }
                Field(sink, spec, s, n, ' ');
                break;
            }
            case 'd':
            case 'i': {
                // The type read must match the one passed, or this argument and those after it are
                // misread.
                long long v = size_t_length ? static_cast<long long>(va_arg(args, ptrdiff_t))
                              : longs >= 2  ? va_arg(args, long long)
                              : longs == 1  ? va_arg(args, long)
                                            : va_arg(args, int);
                // Negated as unsigned, because the lowest long long has no positive counterpart;
                // -5 becomes 5, and the lowest value becomes 2 to the 63rd.
                unsigned long long magnitude =
                    v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
                Unsigned(sink, spec, magnitude, 10, false, v < 0, "");
                break;
            }
            case 'u':
            case 'x':
            case 'X': {
                unsigned long long v = size_t_length ? va_arg(args, size_t)
                                       : longs >= 2  ? va_arg(args, unsigned long long)
                                       : longs == 1  ? va_arg(args, unsigned long)
                                                     : va_arg(args, unsigned);
                Unsigned(sink, spec, v, *p == 'u' ? 10 : 16, *p == 'X', false, "");
                break;
            }
            case 'p': {
                auto v = reinterpret_cast<uintptr_t>(va_arg(args, void*));
                if (v == 0) {
                    Field(sink, spec, "(nil)", 5, ' ');
                } else {
                    Unsigned(sink, spec, v, 16, false, false, "0x");
                }
                break;
            }
            // Copies from the '%' up to and including the unknown character, and takes no argument
            // for it.
            default:
                // Not ours: the text as it stands.
                for (const char* q = start; q <= p && *q != '\0'; ++q) {
                    sink.Put(*q);
                }
                // The format ended inside a conversion: step back so that the loop's own ++p lands
                // on the terminator and not past it.
                if (*p == '\0') {
                    --p;
                }
                break;
        }
    }
    sink.Finish();
    return sink.Length();
}

size_t FormatCrashText(char* out, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    size_t n = FormatCrashTextV(out, size, format, args);
    va_end(args);
    return n;
}

}  // namespace crashreport

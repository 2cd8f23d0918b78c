// Sixteen bytes of node file text at a time: the scans that find the next
// byte that can end a name, a quoted value, the text between tags or a run of
// NDX text. SSE2 where there is one, a table look-up per byte elsewhere.
// Each look reads the sixteen bytes from s (ClassifyAttribute 32): its caller makes sure they lie
// within the text, and reads what is left near the end byte by byte. No look reads before s.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tolm {

// Which bytes a scan stops at.
enum class ScanStops {
    kName,      // TAB LF CR space '/' '=' quotes '>' zero, and the other bytes below 0x20
    kQuoted,    // quotes, CR, zero
    kTagStart,  // '<'
    kEndTag,    // quotes, '>', zero
    kBlock,     // quotes, '{', '}', '/', '*' (NDX text outside quotes)
};

// One bit per byte of 16: the bytes a scan of that kind stops at, and the
// bytes from 0x80 up.
struct ScanBits {
    uint32_t stops;
    uint32_t high;
};

// The reference for the SSE2 forms: one byte at a time.
ScanBits ClassifyPortable(ScanStops kind, const unsigned char* s);
uint32_t LeadBitsPortable(const unsigned char* s);
uint32_t CRBitsPortable(const unsigned char* s);

// The first look at a name or quoted value as the writers write them: a cheap superset of the bytes
// that can end one, so that plain ASCII is passed in a single step. The reader checks the byte
// found and reads on the exact way when it ends nothing. Names: bytes below '0', '=', '>', and
// from '{' up (the braces, and 0x80 up). Quoted values: bytes below 0x0E, the quote, and 0x80 up.
uint32_t NameCandidatesPortable(const unsigned char* s);
uint32_t QuotedCandidatesPortable(const unsigned char* s, unsigned char quote);
// TAB, LF, CR and space.
uint32_t BlankBitsPortable(const unsigned char* s);

// An attribute in the writers' shape, 32 bytes from the start of its name: the bytes that may end
// the name (NameCandidates, of the first sixteen), and the bytes that may end its value: '"',
// the bytes below 0x20 and those from 0x80 up.
struct AttributeBits {
    uint32_t nameEnds;
    uint32_t stops;
};
AttributeBits ClassifyAttributePortable(const unsigned char* s);
// Sixteen bytes from s to to.
void Copy16Portable(char* to, const unsigned char* s);
// Of sixteen bytes: the '"' quotes, and the bytes below 0x20.
struct ValueBits {
    uint32_t quotes;
    uint32_t controls;
};
ValueBits ClassifyValuePortable(const unsigned char* s);
// Sixteen bytes from the end of an XML tag: where the text between tags may end ('<', 0x1A and
// the bytes from 0x80 up), and NameCandidates, for the next tag's name.
struct TagStartBits {
    uint32_t starts;
    uint32_t names;
};
TagStartBits ClassifyTagStartPortable(const unsigned char* s);

#if defined(__SSE2__)
template <ScanStops kKind>
[[gnu::always_inline]] inline ScanBits Classify(const unsigned char* s) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    __m128i stops;
    if constexpr (kKind == ScanStops::kName) {
        // Everything up to space in one test; the caller passes over the
        // control bytes that are no separator.
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(' ')), v);
        stops = _mm_or_si128(_mm_or_si128(low, _mm_or_si128(is('"'), is('\''))),
                             _mm_or_si128(_mm_or_si128(is('/'), is('=')), is('>')));
    } else if constexpr (kKind == ScanStops::kQuoted) {
        stops = _mm_or_si128(_mm_or_si128(is('"'), is('\'')), _mm_or_si128(is('\r'), is('\0')));
    } else if constexpr (kKind == ScanStops::kTagStart) {
        stops = is('<');
    } else if constexpr (kKind == ScanStops::kEndTag) {
        stops = _mm_or_si128(_mm_or_si128(is('"'), is('\'')), _mm_or_si128(is('>'), is('\0')));
    } else {
        stops = _mm_or_si128(_mm_or_si128(_mm_or_si128(is('"'), is('\'')), _mm_or_si128(is('{'), is('}'))),
                             _mm_or_si128(is('/'), is('*')));
    }
    return {static_cast<uint32_t>(_mm_movemask_epi8(stops)), static_cast<uint32_t>(_mm_movemask_epi8(v))};
}

// Lead bytes of two-byte characters: 0x81-0x9F and 0xE0-0xFF.
inline uint32_t LeadBits(const unsigned char* s) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i low = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(0x81)));
    const __m128i inLow = _mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8(0x1E)), low);
    const __m128i inHigh = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(0xE0))), v);
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(inLow, inHigh)));
}

inline uint32_t CRBits(const unsigned char* s) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
}

// Signed compares: the bytes from 0x80 up are below '0' and below 0x0E.
[[gnu::always_inline]] inline uint32_t NameCandidates(const unsigned char* s) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    // v - '0' (signed, saturating) is negative below '0' and from 0x80 up.
    const __m128i outside = _mm_or_si128(_mm_subs_epi8(v, _mm_set1_epi8('0')), _mm_cmpgt_epi8(v, _mm_set1_epi8('z')));
    const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('=')), _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(outside, marks)));
}

[[gnu::always_inline]] inline uint32_t QuotedCandidates(const unsigned char* s, unsigned char quote) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i stops = _mm_or_si128(_mm_cmpgt_epi8(_mm_set1_epi8(0x0E), v),
                                       _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(quote))));
    return static_cast<uint32_t>(_mm_movemask_epi8(stops));
}

// The 32 bytes are copied to copyTo on the way.
[[gnu::always_inline]] inline AttributeBits ClassifyAttribute(const unsigned char* s, char* copyTo) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(copyTo), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(copyTo + 16), b);
    // Signed and saturating: v - 0x20 is negative for the bytes below 0x20 and from 0x80 up.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i outside = _mm_or_si128(_mm_subs_epi8(a, _mm_set1_epi8('0')), _mm_cmpgt_epi8(a, _mm_set1_epi8('z')));
    const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8('=')), _mm_cmpeq_epi8(a, _mm_set1_epi8('>')));
    const __m128i stopsA = _mm_or_si128(_mm_cmpeq_epi8(a, quote), _mm_subs_epi8(a, space));
    const __m128i stopsB = _mm_or_si128(_mm_cmpeq_epi8(b, quote), _mm_subs_epi8(b, space));
    return {static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(outside, marks))),
            static_cast<uint32_t>(_mm_movemask_epi8(stopsA)) | static_cast<uint32_t>(_mm_movemask_epi8(stopsB)) << 16};
}

[[gnu::always_inline]] inline ValueBits ClassifyValue(const unsigned char* s) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);
    return {static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')))),
            static_cast<uint32_t>(_mm_movemask_epi8(controls))};
}

[[gnu::always_inline]] inline void Copy16(char* to, const unsigned char* s) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
}

[[gnu::always_inline]] inline TagStartBits ClassifyTagStart(const unsigned char* s) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x1A)));
    const __m128i outside = _mm_or_si128(_mm_subs_epi8(v, _mm_set1_epi8('0')), _mm_cmpgt_epi8(v, _mm_set1_epi8('z')));
    const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('=')), _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
    return {static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(stops, v))),
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(outside, marks)))};
}

[[gnu::always_inline]] inline uint32_t BlankBits(const unsigned char* s) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(is(' '), is('\t')), _mm_or_si128(is('\r'), is('\n')))));
}
#else
template <ScanStops kKind>
inline ScanBits Classify(const unsigned char* s) {
    return ClassifyPortable(kKind, s);
}
inline uint32_t LeadBits(const unsigned char* s) {
    return LeadBitsPortable(s);
}
inline uint32_t CRBits(const unsigned char* s) {
    return CRBitsPortable(s);
}
inline uint32_t NameCandidates(const unsigned char* s) {
    return NameCandidatesPortable(s);
}
inline uint32_t QuotedCandidates(const unsigned char* s, unsigned char quote) {
    return QuotedCandidatesPortable(s, quote);
}
inline uint32_t BlankBits(const unsigned char* s) {
    return BlankBitsPortable(s);
}
inline AttributeBits ClassifyAttribute(const unsigned char* s, char* copyTo) {
    Copy16Portable(copyTo, s);
    Copy16Portable(copyTo + 16, s + 16);
    return ClassifyAttributePortable(s);
}
inline void Copy16(char* to, const unsigned char* s) {
    Copy16Portable(to, s);
}
inline ValueBits ClassifyValue(const unsigned char* s) {
    return ClassifyValuePortable(s);
}
inline TagStartBits ClassifyTagStart(const unsigned char* s) {
    return ClassifyTagStartPortable(s);
}
#endif

// From i past TAB, LF, CR and space.
inline size_t SkipBlanks(const unsigned char* s, size_t n, size_t i) {
    for (; i + 16 <= n; i += 16) {
        if (const uint32_t other = ~BlankBits(s + i) & 0xFFFF) {
            return i + static_cast<size_t>(__builtin_ctz(other));
        }
    }
    while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) {
        ++i;
    }
    return i;
}

// The trail bytes of a stretch that starts afresh, given its lead-class
// bytes: a lead byte takes the byte after it, so in a run of lead-class bytes
// the first, third... lead and each is followed by its trail. Bit 16 set
// means the byte after 16 bytes is a trail.
inline uint32_t TrailBits(uint32_t lead) {
    constexpr uint32_t kOddBits = 0xAAAAAAAAu;
    // Adding a run's lowest bit carries through the run; the odd bits tell
    // the runs that start on an even position from the others.
    const uint32_t codes = (((lead << 1) | kOddBits) - lead) ^ kOddBits;
    return codes ^ lead;
}

// Moves *pos to the first byte from *pos on that a scan of kind stops at,
// stepping over two-byte characters (*pos must not be a trail byte), and
// returns true. Returns false, with *pos on a character boundary, when fewer
// than 16 bytes of the text of size n are left: the caller reads those byte
// by byte. Sets *trailCR when a CR was passed as a trail byte.
template <ScanStops kKind>
[[gnu::always_inline]] inline bool ScanTo(const unsigned char* s, size_t n, size_t* pos, bool* trailCR) {
    size_t i = *pos;
    while (i + 16 <= n) {
        const ScanBits bits = Classify<kKind>(s + i);
        if (bits.high == 0) {
            if (bits.stops != 0) {
                *pos = i + static_cast<size_t>(__builtin_ctz(bits.stops));
                return true;
            }
            i += 16;
            continue;
        }
        const uint32_t trail = TrailBits(LeadBits(s + i));
        *trailCR = *trailCR || (CRBits(s + i) & trail) != 0;
        if (const uint32_t stops = bits.stops & ~trail) {
            *pos = i + static_cast<size_t>(__builtin_ctz(stops));
            return true;
        }
        if (trail >> 16) {
            // The last byte leads: the next one is its trail.
            *trailCR = *trailCR || (i + 16 < n && s[i + 16] == '\r');
            ++i;
        }
        i += 16;
    }
    *pos = i < n ? i : n;  // a lead byte last in the text stands alone
    return false;
}

// Plain ASCII of a quoted value skipped sixteen bytes at a time from *i while they lie in the text:
// true with *i at the quote if it came first, false with *i where the exact scan must go on.
[[gnu::always_inline]] inline bool SkipToQuote(const unsigned char* s, size_t n, size_t* i, unsigned char quote) {
    size_t k = *i;
    while (k + 16 <= n) {
        if (const uint32_t candidates = QuotedCandidates(s + k, quote)) {
            k += static_cast<size_t>(__builtin_ctz(candidates));
            *i = k;
            return s[k] == quote;
        }
        k += 16;
    }
    *i = k;
    return false;
}

}  // namespace Tolm

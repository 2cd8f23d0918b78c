// The byte-at-a-time scan classes: what the SSE2 forms must agree with.
#include "engine/data/ByteScan.h"

#include <cstring>

#include "engine/data/NodeText.h"

namespace Tolm {

namespace {

bool Stops(ScanStops kind, unsigned char c) {
    switch (kind) {
        case ScanStops::kName:
            return c <= ' ' || IsQuote(c) || c == '/' || c == '=' || c == '>';
        case ScanStops::kQuoted:
            return IsQuote(c) || c == '\r' || c == '\0';
        case ScanStops::kTagStart:
            return c == '<';
        case ScanStops::kEndTag:
            return IsQuote(c) || c == '>' || c == '\0';
        case ScanStops::kBlock:
            return IsQuote(c) || c == '{' || c == '}' || c == '/' || c == '*';
    }
    // Reached only when kind is none of the enumerators; a new kind needs its own case above, or
    // it stops at nothing.
    return false;
}

// Bit k stands for s[k], the order _mm_movemask_epi8 gives, so the lowest set bit is the first
// match: hits at s[3] and s[5] give 0x28.
template <class Test>
uint32_t Bits(const unsigned char* s, Test test) {
    uint32_t bits = 0;
    for (int k = 0; k < 16; ++k) {
        if (test(s[k])) {
            bits |= 1u << k;
        }
    }
    return bits;
}

}  // namespace

ScanBits ClassifyPortable(ScanStops kind, const unsigned char* s) {
    // The high bits do not depend on kind; ScanTo skips its trail-byte work when they are zero.
    return {Bits(s, [kind](unsigned char c) { return Stops(kind, c); }),
            Bits(s, [](unsigned char c) { return c >= 0x80; })};
}

uint32_t LeadBitsPortable(const unsigned char* s) {
    return Bits(s, IsNodeLeadByte);
}

uint32_t CRBitsPortable(const unsigned char* s) {
    return Bits(s, [](unsigned char c) { return c == '\r'; });
}

uint32_t NameCandidatesPortable(const unsigned char* s) {
    // Below '0' lie the separators, but also '-' and '.', which end no name: "a-b=" sets bits 1
    // and 3, and the reader has to pass over bit 1.
    return Bits(s, [](unsigned char c) { return c < '0' || c == '=' || c == '>' || c >= '{'; });
}

uint32_t BlankBitsPortable(const unsigned char* s) {
    return Bits(s, [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

AttributeBits ClassifyAttributePortable(const unsigned char* s) {
    auto stop = [](unsigned char c) { return c == '"' || c < 0x20 || c >= 0x80; };
    // The second sixteen bytes land in the upper half: a '"' at s[20] is k = 4 there and becomes
    // bit 20.
    return {NameCandidatesPortable(s), Bits(s, stop) | Bits(s + 16, stop) << 16};
}

ValueBits ClassifyValuePortable(const unsigned char* s) {
    return {Bits(s, [](unsigned char c) { return c == '"'; }),
            Bits(s, [](unsigned char c) { return c < 0x20 || c >= 0x80; }),
            Bits(s, [](unsigned char c) { return c >= 0x80; })};
}

void Copy16Portable(char* to, const unsigned char* s) {
    // All sixteen bytes are written even when the value ends sooner, so the target needs that much
    // room.
    std::memcpy(to, s, 16);
}

uint32_t HighBitsPortable(const unsigned char* s) {
    return Bits(s, [](unsigned char c) { return c >= 0x80; });
}

TagStartBits ClassifyTagStartPortable(const unsigned char* s) {
    return {Bits(s, [](unsigned char c) { return c == '<' || c == 0x1A || c >= 0x80; }), NameCandidatesPortable(s)};
}

uint32_t QuotedCandidatesPortable(const unsigned char* s, unsigned char quote) {
    // Only the given quote counts, so an apostrophe inside double quotes is passed. 0x1A is not
    // below 0x0E and is passed too: callers to whom it matters look for it themselves.
    return Bits(s, [quote](unsigned char c) { return c < 0x0E || c == quote || c >= 0x80; });
}

}  // namespace Tolm

// The byte-at-a-time scan classes: what the SSE2 forms must agree with.
#include "engine/data/ByteScan.h"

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
    return false;
}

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
    return {Bits(s, [kind](unsigned char c) { return Stops(kind, c); }),
            Bits(s, [](unsigned char c) { return c >= 0x80; })};
}

uint32_t LeadBitsPortable(const unsigned char* s) {
    return Bits(s, IsNodeLeadByte);
}

uint32_t CRBitsPortable(const unsigned char* s) {
    return Bits(s, [](unsigned char c) { return c == '\r'; });
}

}  // namespace Tolm

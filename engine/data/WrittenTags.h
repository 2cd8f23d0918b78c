// Reading attributes in the shape the writers give them (a separator, name = "value"): one look
// at 32 bytes finds the name's end and both quotes of the value, so the reading does not wait on a
// scan for each of them in turn. Both readers try this first and read whatever it leaves the
// exact way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/data/ByteScan.h"
#include "engine/data/Node.h"
#include "engine/data/NodeText.h"

namespace Tolm {

constexpr size_t kNoAttribute = static_cast<size_t>(-1);
// The room the fast readings ask the store for, for each tag's copy: longer tags go the exact way.
constexpr size_t kTagRoom = 512;

// The closing quote of a value in the writers' shape whose 32 bytes from start hold no plain
// closing quote: past the 32 bytes, with a byte below 0x20, or with bytes from 0x80 up (a lead
// byte takes the byte after it along, which may be the quote). open: the opening quote, from
// start. Reads on by exact where it must.
template <class Exact>
[[gnu::noinline]] size_t OddValueEnd(const unsigned char* s, size_t n, size_t start, uint32_t open, Exact& exact) {
    if (start + 48 <= n) {
        uint64_t quotes = 0;
        uint64_t odd = 0;
        uint64_t high = 0;
        for (size_t k = 0; k < 48; k += 16) {
            const ValueBits bits = ClassifyValue(s + start + k);
            quotes |= static_cast<uint64_t>(bits.quotes) << k;
            odd |= static_cast<uint64_t>(bits.odd) << k;
            high |= static_cast<uint64_t>(HighBits(s + start + k)) << k;
        }
        const uint64_t after = quotes & ~((uint64_t{2} << open) - 1);
        if (after != 0) {
            const size_t end = start + static_cast<size_t>(__builtin_ctzll(after));
            const uint64_t inside = ((after & -after) - 1) & ~((uint64_t{2} << open) - 1);
            if ((odd & inside & ~high) == 0 && !IsNodeLeadByte(s[end - 1])) {
                return end;
            }
        }
    }
    return exact(start + open + 1);
}

// Where a tag's names and values will be: copy[k - from] is to be the copy of the text's byte k,
// for k below from + room.
struct PieceCopy {
    char* copy;
    size_t from;
    size_t room;
};

// From i, while the text reads a separator, then a name of plain ASCII (no byte NameCandidates
// stops at) of at most sixteen bytes, then " = \"", a value and '"': appends each attribute to
// found (from count on, growing it), its name and value pointing where the piece's copy will have
// them, and returns the position after the last one, i itself when there is none. The separator is
// one space, or TAB, LF, CR and spaces (the writer breaks long lines). A value is taken as it
// stands when it ends within 48 bytes, holds no byte below 0x20, and its quote cannot be the trail
// byte of a two-byte character; any other value is read by exact(position after its opening
// quote), which gives the position of the closing quote, or kNoAttribute to give the whole tag up
// (then this returns kNoAttribute). Every other text is left to the caller's exact reading, from
// the returned position.
template <class Exact>
size_t ReadWrittenAttributes(const unsigned char* s, size_t n, size_t i, PieceCopy piece,
                             std::vector<NodeAttribute>& found, size_t& count, Exact exact) {
    constexpr uint32_t kEqualsQuote = ' ' | '=' << 8 | ' ' << 16 | '"' << 24;
    NodeAttribute* out = found.data() + count;
    NodeAttribute* last = found.data() + found.size();
    const size_t limit = piece.from + piece.room;
    while (i + 64 <= n) {
        size_t start = i + 1;
        if (s[i] != ' ') {
            if (s[i] != '\r' && s[i] != '\n' && s[i] != '\t') {
                break;
            }
            start = SkipBlanks(s, n, i);
            if (start + 32 > n) {
                break;
            }
        }
        const AttributeBits bits = ClassifyAttribute(s + start);
        // Where the quote is says where the name ends; the name's own scan only has to find no
        // byte before " = ". The name and " = " hold no byte the value stops at.
        const uint32_t open = static_cast<uint32_t>(__builtin_ctz(bits.stops | 1u << 31));  // from start
        const uint32_t nameEnd = open - 3;
        if (open < 4 || nameEnd > 16 || (bits.nameEnds & ((1u << nameEnd) - 1)) != 0) {
            break;
        }
        uint32_t equals;
        std::memcpy(&equals, s + start + nameEnd, 4);
        if (equals != kEqualsQuote) {
            break;
        }
        const uint32_t afterOpen = bits.stops & (bits.stops - 1);
        size_t end = start + static_cast<size_t>(__builtin_ctz(afterOpen | 1u << 31));
        if (afterOpen == 0 || s[end] != '"') {
            end = OddValueEnd(s, n, start, open, exact);
            if (end == kNoAttribute) {
                return kNoAttribute;
            }
        }
        if (end >= limit) {
            break;  // past the copy
        }
        if (out == last) {
            const size_t used = static_cast<size_t>(out - found.data());
            found.resize(used * 2 + 16);
            out = found.data() + used;
            last = found.data() + found.size();
        }
        const char* name = piece.copy + (start - piece.from);
        out->name = std::string_view(name, nameEnd);
        out->value = std::string_view(name + open + 1, end - (start + open + 1));
        ++out;
        i = end + 1;
    }
    count = static_cast<size_t>(out - found.data());
    return i;
}

// The piece [from, from + size) of the text into its copy, and a zero byte after each of the first
// count of found (which point into the copy) and after element.
inline void FillPiece(char* copy, const unsigned char* s, size_t from, size_t size, const NodeAttribute* found,
                      size_t count, std::string_view element) {
    std::memcpy(copy, s + from, size);
    const_cast<char*>(element.data())[element.size()] = '\0';
    for (size_t k = 0; k < count; ++k) {
        const_cast<char*>(found[k].name.data())[found[k].name.size()] = '\0';
        const_cast<char*>(found[k].value.data())[found[k].value.size()] = '\0';
    }
}

}  // namespace Tolm

// Reading attributes in the shape the writers give them (a separator, name = "value"): one look
// at 32 bytes finds the name's end and both quotes of the value, so the reading does not wait on a
// scan for each of them in turn, and copies the text to the tree on the way. Both readers try
// this first and read whatever it leaves the exact way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/data/ByteScan.h"
#include "engine/data/Node.h"
#include "engine/data/NodeText.h"

namespace Tolm {

constexpr size_t kNoAttribute = static_cast<size_t>(-1);
// The room the fast readings ask the store for, for each tag's copy: longer tags go the exact way.
constexpr size_t kTagRoom = 512;

// A tag's copy as it is made: copy[k - from] is the copy of the text's byte k, for k below
// copied (and after ReadWrittenAttributes, for the bytes of the attributes it read); room bytes are
// free from copy on. size is the text's: no copy reads past it.
struct PieceCopy {
    char* copy;
    size_t from;
    size_t room;
    size_t copied;
    size_t size;

    // Whether the copy may reach to (and sixteen bytes past it).
    bool Holds(size_t to) const { return to - from + 16 <= room; }
    // Copies on to at least to (at most size), sixteen bytes at a time while those lie in the text,
    // the rest byte for byte; Holds(to) must be true.
    void CopyTo(const unsigned char* s, size_t to) {
        for (; copied < to && copied + 16 <= size; copied += 16) {
            Copy16(copy + (copied - from), s + copied);
        }
        if (copied < to) {
            std::memcpy(copy + (copied - from), s + copied, to - copied);
            copied = to;
        }
    }
};

// The closing quote of a value in the writers' shape whose 32 bytes from start hold no plain
// closing quote: past the 32 bytes, with a byte below 0x20, or with bytes from 0x80 up (a lead
// byte takes the byte after it along, which may be the quote). open: the opening quote, from
// start. Reads on by exact where it must.
template <class Exact>
inline size_t OddValueEnd(const unsigned char* s, size_t n, size_t start, uint32_t open, Exact& exact) {
    if (start + 48 <= n) {
        const ValueBits a = ClassifyValue(s + start);
        const ValueBits b = ClassifyValue(s + start + 16);
        const ValueBits c = ClassifyValue(s + start + 32);
        auto join = [](uint32_t x, uint32_t y, uint32_t z) {
            return x | static_cast<uint64_t>(y) << 16 | static_cast<uint64_t>(z) << 32;
        };
        const uint64_t past = ~((uint64_t{2} << open) - 1);
        const uint64_t after = join(a.quotes, b.quotes, c.quotes) & past;
        if (after != 0) {
            const size_t end = start + static_cast<size_t>(__builtin_ctzll(after));
            const uint64_t inside = ((after & -after) - 1) & past;
            const uint64_t controls = join(a.controls, b.controls, c.controls);
            if ((controls & inside) == 0 && !IsNodeLeadByte(s[end - 1])) {
                return end;
            }
        }
    }
    return exact(start + open + 1);
}

// From i, while the text reads a separator, then a name of plain ASCII (no byte NameCandidates
// stops at) of at most sixteen bytes, then " = \"", a value and '"': writes each attribute to
// found, which has room for room of them, and sets count to how many. The piece's copy gets the
// text up to the separator at i (piece.copied says how far) and then each attribute, with the zero
// byte after its name and after its value, where the found name and value point. Returns the
// position after the last attribute (or after the separators that follow it), i itself when there
// is none. The separator is one space, or TAB, LF, CR and spaces (the writer breaks long lines).
// A value is taken as it stands when it ends within 48 bytes, holds no byte below 0x20, and its
// quote cannot be the trail byte of a two-byte character; any other value is read by
// exact(position after its opening quote), which gives the position of the closing quote, or
// kNoAttribute to give the whole tag up (then this returns kNoAttribute). Every other text is left
// to the caller's exact reading, from the returned position.
template <class Exact>
size_t ReadWrittenAttributes(const unsigned char* s, size_t n, size_t i, PieceCopy& piece, NodeAttribute* found,
                             size_t room, size_t& count, Exact exact) {
    constexpr uint32_t kEqualsQuote = ' ' | '=' << 8 | ' ' << 16 | '"' << 24;
    // Positions as pointers, and the copy as the distance to it: fewer values to keep at hand.
    // Locals, not piece's fields: the bytes written through the copy could be any of those.
    const uintptr_t toCopy = reinterpret_cast<uintptr_t>(piece.copy) - reinterpret_cast<uintptr_t>(s + piece.from);
    auto copyOf = [toCopy](const unsigned char* at) {
        return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(at) + toCopy);
    };
    count = 0;
    // No name's 32-byte look fits before limit (below) so near the end of the text.
    if (room == 0 || i + 64 > n) {
        return i;
    }
    const unsigned char* at = s + i;
    // What a 32-byte look from a name may reach: the copy's room short of 16 bytes and the text
    // short of its last 31, so that every 16-byte copy of a value (each from before limit) stays
    // within both; and near enough that found holds every attribute that may start before: each
    // takes seven bytes at least (" a = \"\""), so found need not be checked for each.
    const unsigned char* const limit = s + std::min({piece.from + piece.room - 16, n - 31, i + 7 * room + 26});
    if (at >= limit) {
        return i;
    }
    // The copy gets the text up to the first separator, and then each attribute as it is read
    // (the separators between them are never read there, so they are not copied).
    piece.CopyTo(s, i + 1);
    NodeAttribute* out = found;
    for (;;) {
        const unsigned char* start = at + 1;
        if (*at != ' ') {
            if (*at != '\r' && *at != '\n' && *at != '\t') {
                break;
            }
            start = s + SkipBlanks(s, n, static_cast<size_t>(at - s));
            if (start + 32 > limit) {
                break;
            }
        }
        // A name cannot start here (the tag ends, or it is no shape for this reading): stop before
        // the 32-byte look.
        constexpr uint8_t kNoName =
            kByteNameSeparator | kByteEquals | kByteQuote | kByteTagEnd | kByteNdxSyntax | kByteZero;
        if (kByteClass[*start] & kNoName) {
            at = start;  // past the separators, which the caller would pass again
            break;
        }
        if (start + 32 > limit) {
            break;
        }
        char* name = copyOf(start);
        const AttributeBits bits = ClassifyAttribute(start, name);
        // Where the quote is says where the name ends; the name's own scan only has to find no
        // byte before " = ". The name and " = " hold no byte the value stops at.
        // The first byte that may end the name must be the space of " = " (the first byte of a
        // name is no separator, so the name is not empty).
        const uint32_t open = static_cast<uint32_t>(__builtin_ctz(bits.stops | 1u << 31));  // from start
        const uint32_t nameEnd = open - 3;
        if (static_cast<uint32_t>(__builtin_ctz(bits.nameEnds | 0x10000u)) != nameEnd) {
            break;
        }
        uint32_t equals;
        std::memcpy(&equals, start + nameEnd, 4);
        if (equals != kEqualsQuote) {
            break;
        }
        const uint32_t afterOpen = bits.stops & (bits.stops - 1);
        const unsigned char* end = start + __builtin_ctz(afterOpen | 1u << 31);
        if (afterOpen == 0 || *end != '"') {
            const size_t quote = OddValueEnd(s, n, static_cast<size_t>(start - s), open, exact);
            if (quote == kNoAttribute) {
                return kNoAttribute;
            }
            end = s + quote;
            if (end + 1 > limit) {
                break;
            }
            // From before limit: in the text and in the copy's room (see limit).
            for (const unsigned char* from = start + 32; from < end + 1; from += 16) {
                Copy16(copyOf(from), from);
            }
        }
        name[nameEnd] = '\0';
        name[end - start] = '\0';
        out->name = std::string_view(name, nameEnd);
        out->value = std::string_view(name + open + 1, static_cast<size_t>(end - start) - (open + 1));
        ++out;
        at = end + 1;
    }
    count = static_cast<size_t>(out - found);
    return static_cast<size_t>(at - s);
}

}  // namespace Tolm

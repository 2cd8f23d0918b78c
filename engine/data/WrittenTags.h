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

// From i, while the text reads a separator, then a name of plain ASCII (no byte NameCandidates
// stops at) of at most sixteen bytes, then " = \"", a value and '"': appends each attribute to
// found (from count on, growing it) and returns the position after the last one, i itself when
// there is none. The separator is one space, or TAB, LF, CR and spaces (the writer breaks long
// lines). A value is taken as it stands when it ends within 48 bytes, holds no byte below 0x20,
// and its quote cannot be the trail byte of a two-byte character; any other value is read by
// exact(position after its opening quote), which
// gives the position of the closing quote, or kNoAttribute to give the whole tag up (then this
// returns kNoAttribute). Every other text is left to the caller's exact reading, from the
// returned position.
template <class Exact>
size_t ReadWrittenAttributes(const unsigned char* s, size_t n, size_t i, std::vector<NodeAttribute>& found,
                             size_t& count, Exact exact) {
    constexpr uint32_t kEqualsQuote = ' ' | '=' << 8 | ' ' << 16 | '"' << 24;
    const char* chars = reinterpret_cast<const char*>(s);
    size_t used = count;
    size_t room = found.size();
    NodeAttribute* out = found.data();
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
        const uint32_t nameEnd = static_cast<uint32_t>(__builtin_ctz(bits.nameEnds | 0x10000u));
        const uint32_t open = nameEnd + 3;  // from start, where the first quote must be
        uint32_t equals;
        std::memcpy(&equals, s + start + nameEnd, 4);
        if (nameEnd == 0 || equals != kEqualsQuote || (bits.quotes & ((2u << open) - 1)) != 1u << open) {
            break;
        }
        // The closing quote within 32 bytes, or 48 for a long value.
        uint64_t afterOpen = bits.quotes & (bits.quotes - 1);
        uint64_t odd = bits.odd;
        size_t span = 32;
        if (afterOpen == 0 && start + 48 <= n) {
            const AttributeBits more = ClassifyMore(s + start + 32);
            afterOpen = static_cast<uint64_t>(more.quotes) << 32;
            odd |= static_cast<uint64_t>(more.odd) << 32;
            span = 48;
        }
        size_t end = start + static_cast<size_t>(__builtin_ctzll(afterOpen | uint64_t{1} << 63));
        const uint64_t inside = ((afterOpen & -afterOpen) - 1) & ~((uint64_t{2} << open) - 1);
        if (afterOpen == 0 || (odd & inside) != 0) {
            // A byte below 0x20, or a lead byte right before the quote (which takes the quote
            // along as its trail): the exact reading.
            uint64_t high = 0;
            for (size_t k = 0; k < span; k += 16) {
                high |= static_cast<uint64_t>(HighBits(s + start + k)) << k;
            }
            if (afterOpen == 0 || (odd & inside & ~high) != 0 || IsNodeLeadByte(s[end - 1])) {
                end = exact(start + open + 1);
                if (end == kNoAttribute) {
                    return kNoAttribute;
                }
            }
        }
        if (used == room) {
            found.resize(used * 2 + 16);
            room = found.size();
            out = found.data();
        }
        out[used].name = std::string_view(chars + start, nameEnd);
        out[used].value = std::string_view(chars + start + open + 1, end - (start + open + 1));
        ++used;
        i = end + 1;
    }
    count = used;
    return i;
}

}  // namespace Tolm

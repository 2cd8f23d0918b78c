// Tag text parser and text-mode line ends. The parser works on views into the
// file text: names and values are copied once, into the node.
#include "engine/data/NodeText.h"

#include <cstring>
#include <span>

#include "engine/data/Node.h"
#include "engine/data/NodeBuilder.h"

namespace Tolm {

const std::array<uint8_t, 256> kByteClass = [] {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        uint8_t k = 0;
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '/') {
            k |= kByteNameSeparator;
        }
        if (c == '=') {
            k |= kByteEquals;
        }
        if (IsQuote(static_cast<unsigned char>(c))) {
            k |= kByteQuote;
        }
        if (IsNodeLeadByte(static_cast<unsigned char>(c))) {
            k |= kByteLead;
        }
        if (c == '>') {
            k |= kByteTagEnd;
        }
        if (c == '{' || c == '}' || c == '/' || c == '*') {
            k |= kByteNdxSyntax;
        }
        if (c == 0) {
            k |= kByteZero;
        }
        if (c == '\r') {
            k |= kByteCR;
        }
        table[c] = k;
    }
    return table;
}();

std::string_view TextModeRead(std::string_view bytes, std::string* storage) {
    if (const void* eof = std::memchr(bytes.data(), 0x1A, bytes.size())) {
        bytes = bytes.substr(0, static_cast<const char*>(eof) - bytes.data());
    }
    const char* cr = static_cast<const char*>(std::memchr(bytes.data(), '\r', bytes.size()));
    if (cr == nullptr) {
        return bytes;
    }
    // One copying pass; runs of eight bytes without a CR move as one word.
    const size_t n = bytes.size();
    const char* s = bytes.data();
    storage->resize(n);
    char* out = storage->data();
    size_t i = cr - s;
    std::memcpy(out, s, i);
    size_t o = i;
    while (i < n) {
        while (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, s + i, 8);
            if (BytesEqual(word, '\r')) {
                break;
            }
            std::memcpy(out + o, &word, 8);
            i += 8;
            o += 8;
        }
        size_t stop = i + 8 < n ? i + 8 : n;
        for (; i < stop; ++i) {
            // A CR that is not followed by LF stays.
            if (s[i] != '\r' || i + 1 >= n || s[i + 1] != '\n') {
                out[o++] = s[i];
            }
        }
    }
    storage->resize(o);
    return *storage;
}

void TextModeReadInPlace(std::string* bytes) {
    if (size_t eof = bytes->find('\x1A'); eof != std::string::npos) {
        bytes->resize(eof);
    }
    char* p = bytes->data();
    char* end = p + bytes->size();
    char* cr = static_cast<char*>(std::memchr(p, '\r', bytes->size()));
    if (cr == nullptr) {
        return;
    }
    char* out = cr;
    const char* from = cr;
    while (cr != nullptr) {
        if (cr + 1 < end && cr[1] == '\n') {
            std::memmove(out, from, cr - from);
            out += cr - from;
            from = cr + 1;
        }
        cr = static_cast<char*>(std::memchr(cr + 1, '\r', end - (cr + 1)));
    }
    std::memmove(out, from, end - from);
    out += end - from;
    bytes->resize(out - bytes->data());
}

void AppendTextMode(std::string* out, std::string_view text) {
    for (;;) {
        const void* lf = std::memchr(text.data(), '\n', text.size());
        if (lf == nullptr) {
            out->append(text);
            return;
        }
        size_t n = static_cast<const char*>(lf) - text.data();
        out->append(text.data(), n);
        out->append("\r\n", 2);
        text.remove_prefix(n + 1);
    }
}

void TagTextParser::Parse(std::string_view text, Node* node) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    if (const void* zero = std::memchr(s, '\0', n)) {
        n = static_cast<const unsigned char*>(zero) - s;
    }
    Run<false>(s, n);
    Give(node, false);
}

void TagTextParser::ParseInPlace(char* text, size_t size, Node* node) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    size_t n = size;
    if (const void* zero = std::memchr(s, '\0', n)) {
        n = static_cast<const unsigned char*>(zero) - s;
    }
    Run<false>(s, n);
    Give(node, true);
}

size_t TagTextParser::ScanXmlTag(std::string_view text) {
    return Run<true>(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void TagTextParser::TakeInPlace(Node* node) {
    Give(node, true);
}

void TagTextParser::Give(Node* node, bool inPlace) {
    if (!inPlace) {
        if (!element_.empty()) {
            node->SetName(element_);
        }
        NodeBuilder::ReserveAttributes(node, attributeCount_);
        for (const Pending& a : std::span(attributes_.data(), attributeCount_)) {
            node->AddAttribute(a.name, a.joined < 0 ? a.value : std::string_view(joined_[a.joined]));
        }
        return;
    }
    auto terminate = [](std::string_view text) {
        const_cast<char*>(text.data())[text.size()] = '\0';
        return text;
    };
    NodeStore* store = NodeBuilder::StoreOf(node);
    if (!element_.empty()) {
        NodeBuilder::SetNameInPlace(node, terminate(element_));
    }
    NodeBuilder::ReserveAttributes(node, attributeCount_);
    for (const Pending& a : std::span(attributes_.data(), attributeCount_)) {
        std::string_view value = a.joined < 0 ? terminate(a.value) : store->Keep(joined_[a.joined]);
        NodeBuilder::AddAttributeInPlace(node, terminate(a.name), value.empty() ? std::string_view("", 0) : value);
    }
}

// The three phases: element name, attribute name, attribute value. In tag
// mode a '>' outside quotes is the end of the text. The collector that finds
// a tag's end toggles quotes everywhere, while this parser takes a quote in a
// name as a plain byte; so tag mode gives up on quotes in names and on zero
// bytes, and the caller finds the end first instead.
template <bool kTag>
size_t TagTextParser::Run(const unsigned char* s, size_t n) {
    const uint8_t* kind = kByteClass.data();
    constexpr uint8_t kSeparator = kByteNameSeparator | kByteEquals;
    constexpr uint8_t kEnd = kTag ? kByteTagEnd | kByteZero : 0;
    constexpr uint8_t kGiveUp = kByteQuote | kByteZero;
    constexpr uint8_t kNameStop = kTag ? kByteQuote : 0;
    // In tag mode the zero byte after the text stops every loop by itself.
    auto more = [n](size_t i) { return kTag || i < n; };
    auto skip = [&](size_t i, uint8_t mask) {
        while (more(i) && (kind[s[i]] & mask)) {
            ++i;
        }
        return i;
    };
    // Characters up to a byte of kind stop or an end byte; a lead byte takes
    // its trail byte along, but a lead byte at the very end stands alone.
    const bool watch = kTag && watchLineEnds_;
    bool lineEnd = false;
    auto take = [&](size_t i, uint8_t stop) {
        stop |= kEnd;
        for (;;) {
            // Runs of plain bytes first: no step depends on the byte.
            while (more(i) && !(kind[s[i]] & (stop | kByteLead))) {
                ++i;
            }
            if (i >= n || !(kind[s[i]] & kByteLead)) {
                break;
            }
            lineEnd = lineEnd || (watch && s[i + 1] == '\r');
            i += i + 1 < n ? 2 : 1;
        }
        return i < n ? i : n;
    };
    auto ended = [&](size_t i) { return i >= n || (kind[s[i]] & kEnd); };
    auto givesUp = [&](size_t i) { return kTag && i < n && (kind[s[i]] & kGiveUp); };
    auto view = [&](size_t from, size_t to) {
        return std::string_view(reinterpret_cast<const char*>(s) + from, to - from);
    };

    size_t count = 0;
    size_t joinedUsed = 0;
    auto push = [&](std::string_view name, std::string_view value, int joined) {
        if (count == attributes_.size()) {
            attributes_.resize(count * 2 + 16);
        }
        attributes_[count++] = {name, value, joined};
    };

    size_t i = skip(0, kByteNameSeparator);
    size_t start = i;
    i = take(i, kByteNameSeparator | kNameStop);
    if (lineEnd) {
        return kLineEnd;
    }
    if (givesUp(i)) {
        return kTwoPass;
    }
    element_ = view(start, i);

    for (;;) {
        // Attribute name.
        start = skip(i, kSeparator);
        i = take(start, kSeparator | kNameStop);
        if (lineEnd) {
            return kLineEnd;
        }
        if (givesUp(i)) {
            return kTwoPass;
        }
        if (ended(i)) {
            break;  // a name without a value is dropped
        }
        std::string_view name = view(start, i);

        // Attribute value: an unquoted part, then perhaps one quoted stretch.
        i = skip(i, kSeparator);
        if (ended(i)) {
            if (givesUp(i)) {
                return kTwoPass;
            }
            break;
        }
        start = i;
        i = take(start, kSeparator | kByteQuote);
        if (lineEnd) {
            return kLineEnd;
        }
        if (ended(i) || !(kind[s[i]] & kByteQuote)) {
            if (givesUp(i)) {
                return kTwoPass;
            }
            // The end or a separator ends a non-empty unquoted value.
            push(name, view(start, i), -1);
            if (ended(i)) {
                break;
            }
            ++i;
            continue;
        }
        const unsigned char quote = s[i];
        const size_t prefix = i - start;
        const size_t open = ++i;
        const uint8_t inQuote = kByteQuote | kByteLead | kByteZero | (watch ? kByteCR : 0);
        for (;;) {
            // Eight bytes at a time to the first quote, zero, CR or high byte.
            while (i + 8 <= n) {
                uint64_t word;
                std::memcpy(&word, s + i, 8);
                uint64_t stops =
                    BytesEqual(word, '"') | BytesEqual(word, '\'') | BytesEqual(word, 0) | (word & kHighBits);
                if (watch) {
                    stops |= BytesEqual(word, '\r');
                }
                if (stops != 0) {
                    i += static_cast<size_t>(__builtin_ctzll(stops)) >> 3;
                    break;
                }
                i += 8;
            }
            while (more(i) && !(kind[s[i]] & inQuote)) {
                ++i;
            }
            if (i >= n || s[i] == quote) {
                break;
            }
            if (kTag && s[i] == 0) {
                return kTwoPass;
            }
            if (watch && (s[i] == '\r' || ((kind[s[i]] & kByteLead) && s[i + 1] == '\r'))) {
                return kLineEnd;
            }
            i += (kind[s[i]] & kByteLead) && i + 1 < n ? 2 : 1;
        }
        if (i >= n) {
            i = n;
            break;  // never closed: dropped
        }
        std::string_view quoted = view(open, i);
        ++i;
        if (prefix == 0) {
            push(name, quoted, -1);
            continue;
        }
        if (joinedUsed == joined_.size()) {
            joined_.emplace_back();
        }
        std::string& joined = joined_[joinedUsed++];
        joined.assign(reinterpret_cast<const char*>(s) + start, prefix);
        joined.append(quoted);
        push(name, {}, static_cast<int>(joinedUsed - 1));
    }

    attributeCount_ = count;
    return i;
}

}  // namespace Tolm

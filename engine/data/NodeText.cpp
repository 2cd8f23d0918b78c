// Tag text parser and text-mode line ends. The parser works on views into the
// file text: names and values are copied once, into the node.
#include "engine/data/NodeText.h"

#include <cstring>

#include "engine/data/Node.h"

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
        table[c] = k;
    }
    return table;
}();

std::string_view TextModeRead(std::string_view bytes, std::string* storage) {
    if (const void* eof = std::memchr(bytes.data(), 0x1A, bytes.size())) {
        bytes = bytes.substr(0, static_cast<const char*>(eof) - bytes.data());
    }
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', bytes.size()));
    if (cr == nullptr) {
        return bytes;
    }
    storage->clear();
    storage->reserve(bytes.size());
    while (cr != nullptr) {
        // A CR that is not followed by LF stays.
        if (cr + 1 < end && cr[1] == '\n') {
            storage->append(p, cr);
            p = cr + 1;
        }
        cr = static_cast<const char*>(std::memchr(cr + 1, '\r', end - (cr + 1)));
    }
    storage->append(p, end);
    return *storage;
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
    Run<false>(s, n, node);
}

size_t TagTextParser::ParseXmlTag(std::string_view text, Node* node) {
    return Run<true>(reinterpret_cast<const unsigned char*>(text.data()), text.size(), node);
}

// The three phases: element name, attribute name, attribute value. In tag
// mode a '>' outside quotes is the end of the text. The collector that finds
// a tag's end toggles quotes everywhere, while this parser takes a quote in a
// name as a plain byte; so tag mode gives up on quotes in names and on zero
// bytes, and the caller finds the end first instead.
template <bool kTag>
size_t TagTextParser::Run(const unsigned char* s, size_t n, Node* node) {
    const uint8_t* kind = kByteClass.data();
    constexpr uint8_t kSeparator = kByteNameSeparator | kByteEquals;
    constexpr uint8_t kEnd = kTag ? kByteTagEnd | kByteZero : 0;
    constexpr uint8_t kGiveUp = kByteQuote | kByteZero;
    constexpr uint8_t kNameStop = kTag ? kByteQuote : 0;
    auto skip = [&](size_t i, uint8_t mask) {
        while (i < n && (kind[s[i]] & mask)) {
            ++i;
        }
        return i;
    };
    // Characters up to a byte of kind stop or an end byte; a lead byte takes
    // its trail byte along, but a lead byte at the very end stands alone.
    auto take = [&](size_t i, uint8_t stop) {
        stop |= kEnd;
        while (i < n) {
            // Runs of plain bytes first: no step depends on the byte.
            while (i < n && !(kind[s[i]] & (stop | kByteLead))) {
                ++i;
            }
            if (i >= n || !(kind[s[i]] & kByteLead)) {
                break;
            }
            i += 2;
        }
        return i < n ? i : n;
    };
    auto ended = [&](size_t i) { return i >= n || (kind[s[i]] & kEnd); };
    auto givesUp = [&](size_t i) { return kTag && i < n && (kind[s[i]] & kGiveUp); };
    auto view = [&](size_t from, size_t to) {
        return std::string_view(reinterpret_cast<const char*>(s) + from, to - from);
    };

    attributes_.clear();
    size_t joinedUsed = 0;

    size_t i = skip(0, kByteNameSeparator);
    size_t start = i;
    i = take(i, kByteNameSeparator | kNameStop);
    if (givesUp(i)) {
        return kTwoPass;
    }
    std::string_view element = view(start, i);

    for (;;) {
        // Attribute name.
        start = skip(i, kSeparator);
        i = take(start, kSeparator | kNameStop);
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
        if (ended(i) || !(kind[s[i]] & kByteQuote)) {
            if (givesUp(i)) {
                return kTwoPass;
            }
            // The end or a separator ends a non-empty unquoted value.
            attributes_.push_back({name, view(start, i), -1});
            if (ended(i)) {
                break;
            }
            ++i;
            continue;
        }
        const unsigned char quote = s[i];
        const size_t prefix = i - start;
        const size_t open = ++i;
        for (;;) {
            while (i < n && !(kind[s[i]] & (kByteQuote | kByteLead | kByteZero))) {
                ++i;
            }
            if (i >= n || s[i] == quote) {
                break;
            }
            if (kTag && s[i] == 0) {
                return kTwoPass;
            }
            i += (kind[s[i]] & kByteLead) ? 2 : 1;
        }
        if (i >= n) {
            i = n;
            break;  // never closed: dropped
        }
        std::string_view quoted = view(open, i);
        ++i;
        if (prefix == 0) {
            attributes_.push_back({name, quoted, -1});
            continue;
        }
        if (joinedUsed == joined_.size()) {
            joined_.emplace_back();
        }
        std::string& joined = joined_[joinedUsed++];
        joined.assign(reinterpret_cast<const char*>(s) + start, prefix);
        joined.append(quoted);
        attributes_.push_back({name, {}, static_cast<int>(joinedUsed - 1)});
    }

    if (!element.empty()) {
        node->SetName(element);
    }
    node->ReserveAttributes(attributes_.size());
    for (const Pending& a : attributes_) {
        node->AddAttribute(a.name, a.joined < 0 ? a.value : std::string_view(joined_[a.joined]));
    }
    return i;
}

}  // namespace Tolm

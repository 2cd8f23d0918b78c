// Tag text parser and text-mode line ends. The parser works on views into the
// file text: names and values are copied once, into the node.
#include "engine/data/NodeText.h"

#include <cstring>

#include "engine/data/Node.h"

namespace Tolm {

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

namespace {

// Separators of the element name; the attribute phases add '='.
inline bool IsNameSeparator(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/';
}
inline bool IsSeparator(unsigned char c) {
    return IsNameSeparator(c) || c == '=';
}

}  // namespace

void TagTextParser::Parse(std::string_view text, Node* node) {
    const char* s = text.data();
    size_t n = text.size();
    if (const void* zero = std::memchr(s, '\0', n)) {
        n = static_cast<const char*>(zero) - s;
    }
    auto at = [s](size_t i) { return static_cast<unsigned char>(s[i]); };
    // One character forward: a lead byte takes its trail byte along.
    auto step = [&](size_t i) { return IsNodeLeadByte(at(i)) && i + 1 < n ? i + 2 : i + 1; };

    attributes_.clear();
    size_t joinedUsed = 0;
    size_t i = 0;

    while (i < n && IsNameSeparator(at(i))) {
        ++i;
    }
    size_t start = i;
    while (i < n && !IsNameSeparator(at(i))) {
        i = step(i);
    }
    if (i > start) {
        node->SetName(std::string_view(s + start, i - start));
    }

    for (;;) {
        // Attribute name.
        while (i < n && IsSeparator(at(i))) {
            ++i;
        }
        start = i;
        while (i < n && !IsSeparator(at(i))) {
            i = step(i);
        }
        if (i >= n) {
            break;  // a name without a value is dropped
        }
        std::string_view name(s + start, i - start);

        // Attribute value: an unquoted part, then perhaps one quoted stretch.
        while (i < n && IsSeparator(at(i))) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        start = i;
        while (i < n && !IsSeparator(at(i)) && !IsQuote(at(i))) {
            i = step(i);
        }
        if (i >= n || IsSeparator(at(i))) {
            // The terminator or a separator ends a non-empty unquoted value.
            attributes_.push_back({name, std::string_view(s + start, i - start), -1});
            if (i >= n) {
                break;
            }
            ++i;
            continue;
        }
        unsigned char quote = at(i);
        size_t prefix = i - start;
        size_t open = ++i;
        while (i < n && at(i) != quote) {
            i = IsNodeLeadByte(at(i)) ? i + 2 : i + 1;
        }
        if (i >= n) {
            break;  // never closed: dropped
        }
        std::string_view quoted(s + open, i - open);
        ++i;
        if (prefix == 0) {
            attributes_.push_back({name, quoted, -1});
            continue;
        }
        if (joinedUsed == joined_.size()) {
            joined_.emplace_back();
        }
        std::string& joined = joined_[joinedUsed++];
        joined.assign(s + start, prefix);
        joined.append(quoted);
        attributes_.push_back({name, {}, static_cast<int>(joinedUsed - 1)});
    }

    node->ReserveAttributes(attributes_.size());
    for (const Pending& a : attributes_) {
        node->AddAttribute(a.name, a.joined < 0 ? a.value : std::string_view(joined_[a.joined]));
    }
}

}  // namespace Tolm

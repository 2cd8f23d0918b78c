// XML form reader and writer. The reader copies each tag it reads into the
// tree's store, where names and values stay.
#include "engine/data/XMLFormat.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/data/ByteScan.h"
#include "engine/data/Node.h"
#include "engine/data/NodeBuilder.h"
#include "engine/data/WrittenTags.h"

namespace Tolm {

void XMLReader::ParseBuffer(std::string_view bytes) {
    // Outside quotes CR and LF both only separate, so the text is read as it
    // stands; where a CR would matter the reading stops and the converted
    // text is read instead. That saves a pass.
    if (!alwaysConvert_) {
        if (ParseText(bytes, true)) {
            return;
        }
        Restart();
    }
    NodeReader::ParseBuffer(bytes);
}

void XMLReader::ParseFile(std::string* bytes) {
    ParseBuffer(*bytes);
}

void XMLReader::Parse(std::string_view converted, std::string*) {
    ParseText(converted, false);
}

bool XMLReader::ParseText(std::string_view text, bool asRead) {
    const bool watchLineEnds = asRead;
    tagParser_.SetWatchLineEnds(watchLineEnds);
    NodeStore* store = NodeBuilder::BeginTree(target_);
    store_ = store;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    const uint8_t* kind = kByteClass.data();
    // A 0x1A ends the text. The search for it runs a stretch ahead of the
    // reading, which then finds those bytes cached: up to known, none.
    size_t known = asRead ? 0 : n;
    auto findEnd = [&] {
        if (known == n) {
            return false;
        }
        constexpr size_t kStretch = 32 << 10;
        const size_t to = n - known > kStretch ? known + kStretch : n;
        if (const void* eof = std::memchr(s + known, 0x1A, to - known)) {
            n = static_cast<size_t>(static_cast<const unsigned char*>(eof) - s);
            text = text.substr(0, n);
            known = n;
        } else {
            known = to;
        }
        return true;
    };
    if (simpleScan_) {
        while (findEnd()) {
        }
    }
    bool owned = false;  // text is the tree's own copy, writable and zero-terminated
    open_.clear();
    open_.push_back(target_);
    size_t i = 0;
    for (;;) {
        if (!simpleScan_ && !owned) {
            // FastRun checks every byte it reads for the 0x1A itself.
            i = FastRun(s, n, i, watchLineEnds);
            known = std::max(known, i);
        }
        // Outside tags only '<' counts; two-byte characters are stepped over.
        bool trailCR = false;
        bool atTag = false;
        while (!simpleScan_ && !(atTag = ScanTo<ScanStops::kTagStart>(s, known, &i, &trailCR)) && findEnd()) {
        }
        if (!atTag) {
            for (;;) {
                // Eight bytes at a time to the first '<' or high byte.
                while (i + 8 <= n) {
                    uint64_t word;
                    std::memcpy(&word, s + i, 8);
                    uint64_t stops = BytesEqual(word, '<') | (word & kHighBits);
                    if (stops != 0) {
                        i += static_cast<size_t>(__builtin_ctzll(stops)) >> 3;
                        break;
                    }
                    i += 8;
                }
                if (i >= n || s[i] == '<') {
                    break;
                }
                i += (kind[s[i]] & kByteLead) ? 2 : 1;
            }
        }
        if (i >= n) {
            break;
        }
        ++i;
        if (i < n && s[i] == '!') {
            // A comment runs to a '>' right after a '-'.
            const unsigned char* gt = nullptr;
            size_t from = i + 1;
            do {
                while (from < known &&
                       (gt = static_cast<const unsigned char*>(std::memchr(s + from, '>', known - from)))) {
                    if (gt[-1] == '-') {
                        break;
                    }
                    from = static_cast<size_t>(gt - s) + 1;
                    gt = nullptr;
                }
                from = std::max(from, known);
            } while (gt == nullptr && findEnd());
            if (gt == nullptr) {
                unfinished_ = true;
                break;
            }
            i = static_cast<size_t>(gt - s) + 1;
            continue;
        }
        if (!simpleScan_ && !owned && i < n) {
            size_t end;
            while ((end = FastTag(text.substr(0, known), i, watchLineEnds)) == kFallback && findEnd()) {
            }
            if (end != kFallback) {
                i = end;
                continue;
            }
        }
        if (!owned) {
            // The byte-by-byte reading keeps names and values in the text it
            // reads and relies on a zero byte after it: the rest of the text
            // becomes the tree's own.
            while (findEnd()) {
            }
            text = std::string_view(store->Adopt(std::string(text.substr(i))), n - i);
            s = reinterpret_cast<const unsigned char*>(text.data());
            n = known = text.size();
            i = 0;
            owned = true;
        }
        i = SimpleTag(text, i, watchLineEnds);
        if (i == TagTextParser::kLineEnd) {
            return false;
        }
    }
    // A declaration (<?xml ... ?>) stays open by the rules: that is no fault.
    for (size_t k = 1; k < open_.size(); ++k) {
        if (open_[k]->Name().empty() || open_[k]->Name()[0] != '?') {
            unfinished_ = true;
        }
    }
    open_.clear();
    return true;
}

namespace {

constexpr uint8_t kSeparator = kByteNameSeparator | kByteEquals;
constexpr uint8_t kNameEnd = kSeparator | kByteQuote | kByteTagEnd | kByteZero;
// Quotes in names, zero bytes and values joined from two parts are left to
// SimpleTag, as are tags near the end of the text.
constexpr uint8_t kGiveUp = kByteQuote | kByteZero;
constexpr size_t kNoEnd = static_cast<size_t>(-1);

// The end of the name or unquoted value from i: a separator, quote, '>' or
// zero byte; kNoEnd near the end of the text.
[[gnu::always_inline]] inline size_t NameEnd(const unsigned char* s, size_t n, size_t i, bool* trailCR) {
    // Plain ASCII up to the end first; from any other byte on, the exact scan.
    while (i + 16 <= n) {
        if (const uint32_t candidates = NameCandidates(s + i)) {
            i += static_cast<size_t>(__builtin_ctz(candidates));
            if (kByteClass[s[i]] & kNameEnd) {
                return i;
            }
            break;
        }
        i += 16;
    }
    for (;;) {
        if (!ScanTo<ScanStops::kName>(s, n, &i, trailCR)) {
            return kNoEnd;
        }
        if (kByteClass[s[i]] & kNameEnd) {
            return i;
        }
        ++i;  // a control byte that is no separator belongs to the name
    }
}

// The end of the quoted value from i (after its quote), or kNoEnd; a CR
// gives kNoEnd too when line ends may be CR LF.
[[gnu::always_inline]] inline size_t QuotedEnd(const unsigned char* s, size_t n, size_t i, unsigned char quote,
                                               bool watchLineEnds, bool* trailCR) {
    if (SkipToQuote(s, n, &i, quote)) {
        return i;
    }
    for (;;) {
        if (!ScanTo<ScanStops::kQuoted>(s, n, &i, trailCR)) {
            return kNoEnd;
        }
        if (s[i] == quote) {
            return i;
        }
        if (s[i] == '\0' || (s[i] == '\r' && watchLineEnds)) {
            return kNoEnd;
        }
        ++i;  // the other quote, or a CR that means nothing here
    }
}

}  // namespace

size_t XMLReader::FastRun(const unsigned char* s, size_t n, size_t i, bool watchLineEnds) {
    const uint8_t* kind = kByteClass.data();
    // At hand, not reread from the members after each byte written to the tree.
    NodeStore* const store = store_;
    // The looks here read no further than 35 bytes from i; the attribute reading and the copy
    // keep to the text themselves.
    while (i + 64 <= n) {
        // Without bytes from 0x80 up before it, the first '<' is no trail byte; nor is there a
        // 0x1A before it that ends the text.
        // The name's end, too, is usually within the same sixteen bytes.
        const TagStartBits bits = ClassifyTagStart(s + i);
        const uint32_t at = static_cast<uint32_t>(__builtin_ctz(bits.starts | 1u << 16));
        const size_t p = i + at + 1;
        if (s[p - 1] != '<') {
            return i;
        }
        const bool endTag = s[p] == '/';
        const uint32_t after = (bits.names | 0xFFFF0000u) >> (at + 1 + endTag);
        size_t nameStop = p + endTag + static_cast<size_t>(__builtin_ctz(after));
        if (nameStop >= i + 16) {
            nameStop = p + endTag + static_cast<size_t>(__builtin_ctz(NameCandidates(s + p + endTag) | 0x10000u));
        }
        if (endTag) {
            // An end tag whose name holds no quote, zero byte or byte from 0x80 up.
            if (s[nameStop] != '>') {
                return i;
            }
            if (open_.size() > 1) {
                open_.pop_back();
            }
            i = nameStop + 1;
            continue;
        }
        // The name ends at a separator or '>' (no byte is one of those and a quote, zero byte or '=').
        if (nameStop == p || !(kind[s[nameStop]] & (kByteNameSeparator | kByteTagEnd))) {
            return i;
        }
        // The tag's copy goes where the store's next allocation would.
        size_t room;
        char* copy = store->Peek(kTagRoom, &room);
        PieceCopy piece{copy, p, room, p, n};
        // The attributes are written where they stay, the node after them.
        size_t recordRoom;
        NodeAttribute* found =
            reinterpret_cast<NodeAttribute*>(store->PeekRecords(NodeBuilder::RecordRoom(16), &recordRoom));
        size_t count = 0;
        bool trailCR = false;
        const size_t foundRoom = (recordRoom - NodeBuilder::RecordRoom(0)) / sizeof(NodeAttribute);
        const size_t end = ReadWrittenAttributes(s, n, nameStop, piece, found, foundRoom, count, [&](size_t at) {
            const size_t quote = QuotedEnd(s, n, at, '"', watchLineEnds, &trailCR);
            return quote == kNoEnd || std::memchr(s + at, 0x1A, quote - at) ? kNoAttribute : quote;
        });
        if (end == kNoAttribute || (watchLineEnds && trailCR)) {
            return i;
        }
        // The writer ends a tag with '>', or " />" when it has no children, after a line break
        // where the line is long.
        size_t gt = end;
        if (gt + 2 >= n) {
            return i;
        }
        if (s[gt] != '>') {
            if (s[gt] == ' ' && s[gt + 1] == '/') {
                ++gt;
            } else if (s[gt] != '/') {
                gt = SkipBlanks(s, n, gt);
                if (gt + 2 >= n) {
                    return i;
                }
            }
            if (s[gt] == '/') {
                if (s[gt + 1] != '>') {
                    return i;
                }
                ++gt;
            } else if (s[gt] != '>') {
                return i;
            }
        }
        // The copy holds the attributes; the name, if there are none, still has to go there.
        if (!piece.Holds(nameStop)) {
            return i;
        }
        piece.CopyTo(s, nameStop);
        copy[nameStop - p] = '\0';
        store->Commit((count != 0 ? end : nameStop + 1) - p);
        Node* node = NodeBuilder::AppendRecorded(open_.back(), store, found, count);
        NodeBuilder::SetNameInPlace(node, std::string_view(copy, nameStop - p));
        if (s[gt - 1] != '/') {
            open_.push_back(node);
        }
        i = gt + 1;
    }
    return i;
}

size_t XMLReader::FastTag(std::string_view text, size_t p, bool watchLineEnds) {
    const char* chars = text.data();
    const unsigned char* s = reinterpret_cast<const unsigned char*>(chars);
    const size_t n = text.size();
    const uint8_t* kind = kByteClass.data();
    bool trailCR = false;
    if (p >= n) {
        return kFallback;
    }
    if (s[p] == '/') {
        // End tags close the innermost element whatever name they give.
        size_t i = p + 1;
        if (!ScanTo<ScanStops::kEndTag>(s, n, &i, &trailCR) || s[i] != '>') {
            return kFallback;
        }
        if (open_.size() > 1) {
            open_.pop_back();
        }
        return i + 1;
    }
    if (kind[s[p]] & kNameEnd) {
        return kFallback;  // separators before the name, or no name
    }
    size_t i = NameEnd(s, n, p, &trailCR);
    if (i == kNoEnd || (kind[s[i]] & (kGiveUp | kByteEquals))) {
        return kFallback;
    }
    const NodeText element(std::string_view(chars + p, i - p));
    size_t count = 0;
    size_t room = found_.size();
    NodeAttribute* found = found_.data();
    while (i < n && s[i] != '>') {
        // At a separator or right after a closing quote. The writer puts one
        // space before each name and " = " before each quoted value.
        size_t start = i;
        if (s[i] == ' ' && i + 1 < n && !(kind[s[i + 1]] & kNameEnd)) {
            start = i + 1;
        } else {
            while (start < n && (kind[s[start]] & kSeparator)) {
                ++start;
            }
            if (start >= n) {
                return kFallback;
            }
            if (s[start] == '>') {
                i = start;
                break;
            }
        }
        const size_t nameStop = NameEnd(s, n, start, &trailCR);
        if (nameStop == kNoEnd) {
            return kFallback;
        }
        size_t valueStart;
        size_t valueStop;
        if (nameStop + 3 < n && std::memcmp(s + nameStop, " = ", 3) == 0 && IsQuote(s[nameStop + 3])) {
            valueStart = nameStop + 4;
            valueStop = QuotedEnd(s, n, valueStart, s[nameStop + 3], watchLineEnds, &trailCR);
            if (valueStop == kNoEnd) {
                return kFallback;
            }
            i = valueStop + 1;
        } else {
            if (kind[s[nameStop]] & kGiveUp) {
                return kFallback;
            }
            if (s[nameStop] == '>') {
                i = nameStop;
                break;  // a name without a value is dropped
            }
            size_t value = nameStop;
            while (value < n && (kind[s[value]] & kSeparator)) {
                ++value;
            }
            if (value >= n) {
                return kFallback;
            }
            if (s[value] == '>') {
                i = value;
                break;
            }
            if (IsQuote(s[value])) {
                valueStart = value + 1;
                valueStop = QuotedEnd(s, n, valueStart, s[value], watchLineEnds, &trailCR);
                if (valueStop == kNoEnd) {
                    return kFallback;
                }
                i = valueStop + 1;
            } else {
                valueStart = value;
                valueStop = NameEnd(s, n, value, &trailCR);
                if (valueStop == kNoEnd || (kind[s[valueStop]] & kGiveUp)) {
                    return kFallback;
                }
                i = s[valueStop] == '>' ? valueStop : valueStop + 1;
            }
        }
        if (count == room) {
            found_.resize(count * 2 + 16);
            room = found_.size();
            found = found_.data();
        }
        // Field by field: a whole-struct copy makes GCC stall on the stack.
        found[count].name = std::string_view(chars + start, nameStop - start);
        found[count].value = std::string_view(chars + valueStart, valueStop - valueStart);
        ++count;
    }
    if (i >= n || (watchLineEnds && trailCR)) {
        return kFallback;  // a CR inside a two-byte character: SimpleTag decides
    }
    Place(chars + p, i - p, element, count);
    return i + 1;
}

void XMLReader::Place(const char* tag, size_t size, std::string_view element, size_t count) {
    const bool empty = size > 0 && tag[size - 1] == '/';
    Node* node = NodeBuilder::AppendNew(open_.back(), store_);
    // The tag goes into the store (the text may be gone after the reading);
    // there each name and value is followed by a byte that is no part of it,
    // which becomes the zero byte that ends it.
    char* copy = static_cast<char*>(store_->Allocate(size + 1, 1));
    std::memcpy(copy, tag, size);
    auto place = [copy, tag](std::string_view text) {
        char* at = copy + (text.data() - tag);
        at[text.size()] = '\0';
        return NodeText(std::string_view(at, text.size()));
    };
    NodeBuilder::SetNameInPlace(node, place(element));
    if (count != 0) {
        const NodeAttribute* found = found_.data();
        NodeAttribute* list = NodeBuilder::NewAttributesInPlace(node, static_cast<uint32_t>(count), store_);
        for (size_t k = 0; k < count; ++k) {
            new (list + k) NodeAttribute{place(found[k].name), place(found[k].value)};
        }
    }
    if (!empty) {
        open_.push_back(node);
    }
}

size_t XMLReader::SimpleTag(std::string_view text, size_t i, bool watchLineEnds) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const uint8_t* kind = kByteClass.data();
    const size_t start = i;
    if (i < n && s[i] != '/') {
        // Usually the tag is parsed as its end is found.
        size_t end = tagParser_.ScanXmlTag(text.substr(start));
        if (end == TagTextParser::kLineEnd) {
            return end;
        }
        if (end != TagTextParser::kTwoPass) {
            i = start + end;
            if (i >= n) {
                unfinished_ = true;  // the unfinished tag is dropped
                return n;
            }
            const bool empty = i > start && s[i - 1] == '/';
            Node* node = NodeBuilder::AppendNew(open_.back());
            tagParser_.TakeInPlace(node);
            if (!empty) {
                open_.push_back(node);
            }
            return i + 1;
        }
    }
    while (i < n) {
        uint8_t k = kind[s[i]];
        if (!(k & (kByteLead | kByteQuote | kByteTagEnd))) {
            ++i;
        } else if (k & kByteLead) {
            i += 2;
        } else if (k & kByteTagEnd) {
            break;
        } else {
            // A quoted stretch: only the same quote closes it.
            const unsigned char quote = s[i++];
            while (i < n && s[i] != quote) {
                i += (kind[s[i]] & kByteLead) ? 2 : 1;
            }
            ++i;
        }
    }
    if (i >= n) {
        unfinished_ = true;  // the unfinished tag is dropped
        return n;
    }
    std::string_view tag(text.data() + start, i - start);
    const bool empty = i > start && s[i - 1] == '/';
    ++i;
    if (!tag.empty() && tag[0] == '/') {
        // End tags close the innermost element whatever name they give.
        if (open_.size() > 1) {
            open_.pop_back();
        }
        return i;
    }
    if (watchLineEnds && std::memchr(tag.data(), '\r', tag.size()) != nullptr) {
        return TagTextParser::kLineEnd;  // the rare two-pass tags read converted text
    }
    Node* node = NodeBuilder::AppendNew(open_.back());
    tagParser_.Parse(tag, node);
    if (!empty) {
        open_.push_back(node);
    }
    return i;
}

void XMLWriter::Open(std::string* out, const Node& node, int depth) const {
    AppendIndent(out, depth);
    out->push_back('<');
    AppendNameAndAttributes(out, node, depth);
    out->append(node.Children().empty() ? " />\r\n" : ">\r\n");
}

void XMLWriter::Close(std::string* out, const Node& node, int depth) const {
    AppendIndent(out, depth);
    out->append("</");
    AppendTextMode(out, node.Name());
    out->append(">\r\n");
}

std::unique_ptr<NodeReader> XMLWriter::MakeReader(Node* target) const {
    return std::make_unique<XMLReader>(target);
}

}  // namespace Tolm

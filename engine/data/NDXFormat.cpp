// NDX form reader and writer. Blocks nest without recursion; a block's text is read straight from
// the source where it is one piece, and put together on one shared stack of bytes where it is not.
#include "engine/data/NDXFormat.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/data/ByteScan.h"
#include "engine/data/Node.h"
#include "engine/data/NodeBuilder.h"
#include "engine/data/NodeText.h"
#include "engine/data/WrittenTags.h"

namespace Tolm {

namespace {

// Separators only (TAB, LF, CR, space): after a whole reading of a block's text they change nothing.
bool AllBlank(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

// Copies n bytes with each CR before an LF dropped, as a text-mode read has them; returns the bytes
// written. A CR last in the piece stays: a block's text never ends right before an LF of the next.
size_t CopyTextMode(char* to, const char* from, size_t n) {
    const char* cr = static_cast<const char*>(std::memchr(from, '\r', n));
    if (cr == nullptr) {
        std::memcpy(to, from, n);
        return n;
    }
    size_t out = 0;
    size_t i = 0;
    while (cr != nullptr) {
        const size_t at = static_cast<size_t>(cr - from);
        std::memcpy(to + out, from + i, at - i);
        out += at - i;
        i = at + 1;
        if (i >= n || from[i] != '\n') {
            to[out++] = '\r';
        }
        cr = static_cast<const char*>(std::memchr(from + i, '\r', n - i));
    }
    std::memcpy(to + out, from + i, n - i);
    return out + n - i;
}

void AppendTextMode(std::string* to, const char* from, size_t n) {
    const size_t at = to->size();
    to->resize(at + n);
    to->resize(at + CopyTextMode(to->data() + at, from, n));
}

}  // namespace

void NDXReader::ParseBuffer(std::string_view bytes) {
    if (simpleScan_) {
        NodeReader::ParseBuffer(bytes);
        return;
    }
    // CR LF is read as it stands: outside quotes both only separate, and each block's text drops
    // the CR before LF as it is taken. Only the end of the text needs finding, which Parse does.
    endFound_ = false;
    Parse(bytes, nullptr);
    endFound_ = true;
}

void NDXReader::ParseFile(std::string* bytes) {
    ParseBuffer(*bytes);
}

void NDXReader::TakeText(size_t from, size_t to) {
    if (to <= from) {
        return;
    }
    Frame& frame = frames_.back();
    if (simpleScan_) {
        text_.append(source_ + from, to - from);
        return;
    }
    switch (frame.text) {
        case Frame::kNone:
            frame.from = from;
            frame.to = to;
            frame.text = Frame::kPiece;
            return;
        case Frame::kParsed:
            // A whole reading ends between attributes, where any run of separators reads as one.
            if (AllBlank(source_ + from, to - from)) {
                frame.blanks = true;
                return;
            }
            // More text: read it all again, as the reference reading does.
            NodeBuilder::ClearNameAndAttributes(frame.node);
            frame.textStart = text_.size();
            AppendTextMode(&text_, source_ + frame.from, frame.to - frame.from);
            if (frame.blanks) {
                text_.push_back(' ');
            }
            frame.text = Frame::kCopied;
            AppendTextMode(&text_, source_ + from, to - from);
            return;
        case Frame::kPiece:
            // Blanks between the children go on the stack (children are done with it by now): here
            // they may still matter, inside a quote the first piece leaves open.
            if (!frame.blanks) {
                frame.textStart = text_.size();
            }
            if (AllBlank(source_ + from, to - from)) {
                frame.blanks = true;
                AppendTextMode(&text_, source_ + from, to - from);
                return;
            }
            PutFirstPiece(frame);
            frame.text = Frame::kCopied;
            [[fallthrough]];
        case Frame::kCopied:
            AppendTextMode(&text_, source_ + from, to - from);
            return;
    }
}

void NDXReader::PutFirstPiece(const Frame& frame) {
    const size_t n = frame.to - frame.from;
    const size_t blanks = text_.size() - frame.textStart;
    text_.resize(text_.size() + n);
    char* at = text_.data() + frame.textStart;
    std::memmove(at + n, at, blanks);
    const size_t kept = CopyTextMode(at, source_ + frame.from, n);
    std::memmove(at + kept, at + n, blanks);
    text_.resize(frame.textStart + kept + blanks);
}

void NDXReader::CloseBlock(Frame& frame) {
    switch (frame.text) {
        case Frame::kNone:
            return;  // no text: nameless, without attributes
        case Frame::kParsed:
            return;  // read when the block opened; blanks after a whole reading change nothing
        case Frame::kPiece: {
            if (frame.blanks) {
                // Blanks may still matter here (inside an open quote): read the text whole.
                PutFirstPiece(frame);
                frame.text = Frame::kCopied;
                break;
            }
            // Straight from the source into the store, where the names and values stay.
            const size_t n = frame.to - frame.from;
            char* copy = static_cast<char*>(NodeBuilder::StoreOf(frame.node)->Allocate(n + 1, 1));
            const size_t kept = CopyTextMode(copy, source_ + frame.from, n);
            copy[kept] = '\0';
            tagParser_.ParseInPlace(copy, kept, frame.node);
            return;
        }
        case Frame::kCopied:
            break;
    }
    tagParser_.Parse(std::string_view(text_).substr(frame.textStart), frame.node);
    text_.resize(frame.textStart);
}

namespace {

constexpr uint8_t kSeparator = kByteNameSeparator | kByteEquals;
// What ends a name or unquoted value here; quotes, zero bytes, '>', '/', two-byte characters and
// braces among them are left to the piece-by-piece reading, as the callers check.
constexpr uint8_t kNameStop = kSeparator | kByteQuote | kByteTagEnd | kByteZero | kByteLead | kByteNdxSyntax;

inline bool IsBrace(unsigned char c) {
    return c == '{' || c == '}';
}

// From i to the first byte that ends a name: sixteen bytes at a time, the bytes that may end one
// checked against the table.
inline size_t NameStop(const unsigned char* s, size_t n, size_t i) {
    const uint8_t* kind = kByteClass.data();
    for (; i + 16 <= n; i += 16) {
        for (uint32_t candidates = NameCandidates(s + i); candidates != 0; candidates &= candidates - 1) {
            const size_t at = i + static_cast<size_t>(__builtin_ctz(candidates));
            if (kind[s[at]] & kNameStop) {
                return at;
            }
        }
    }
    while (i < n && !(kind[s[i]] & kNameStop)) {
        ++i;
    }
    return i;
}

// True when a name or unquoted value may end at s[i] in the fast reading: a brace, or a separator
// that is no '/' (which may start a comment).
inline bool FastStop(const unsigned char* s, size_t n, size_t i) {
    if (i >= n) {
        return false;
    }
    const unsigned char c = s[i];
    return IsBrace(c) || (c != '/' && (kByteClass[c] & kSeparator) != 0);
}

// The end of a quoted value from i (after its quote), or kFallback; a CR or zero byte inside, even
// as a trail byte (the piece reading ends its text at any zero byte), gives kFallback too.
inline size_t QuotedStop(const unsigned char* s, size_t n, size_t i, unsigned char quote) {
    const size_t start = i;
    // Plain ASCII to the quote in one step; from any other byte on, the exact scan.
    if (SkipToQuote(s, n, &i, quote)) {
        return i;
    }
    bool trailCR = false;
    for (;;) {
        if (!ScanTo<ScanStops::kQuoted>(s, n, &i, &trailCR) || trailCR) {
            return static_cast<size_t>(-1);
        }
        if (s[i] == quote) {
            return std::memchr(s + start, '\0', i - start) == nullptr ? i : static_cast<size_t>(-1);
        }
        if (s[i] == '\0' || s[i] == '\r') {
            return static_cast<size_t>(-1);
        }
        ++i;  // the other quote
    }
}

}  // namespace

size_t NDXReader::FastBlock(const unsigned char* s, size_t n, size_t p) {
    const char* chars = reinterpret_cast<const char*>(s);
    const uint8_t* kind = kByteClass.data();
    size_t i = NameStop(s, n, p);
    if (i == p || !FastStop(s, n, i) || s[i] == '=') {
        return kFallback;  // no name, or one that ends where the fast reading does not follow
    }
    if (!endFound_ && (p + 16 > n || i != p + static_cast<size_t>(__builtin_ctz(NameCandidates(s + p) | 0x10000u)))) {
        return kFallback;  // a name that may hold a 0x1A
    }
    element_ = std::string_view(chars + p, i - p);
    size_t room;
    char* copy = store_->Peek(kTagRoom, &room);
    piece_ = {copy, p, room, p, n};
    if (found_.size() < kTagRoom) {
        found_.resize(kTagRoom);
    }
    size_t count = 0;
    i = ReadWrittenAttributes(s, n, i, piece_, found_.data(), found_.size(), count, [&](size_t at) {
        const size_t quote = QuotedStop(s, n, at, '"');
        return quote == kFallback || std::memchr(s + at, 0x1A, quote - at) ? kNoAttribute : quote;
    });
    if (i >= n) {
        return kFallback;  // also kNoAttribute
    }
    placedCount_ = count;
    placedEnd_ = i;
    // The writer ends the text with blanks before the brace.
    if (const size_t brace = SkipBlanks(s, n, i); brace < n && IsBrace(s[brace])) {
        foundCount_ = count;
        return piece_.Holds(brace) ? brace : kFallback;
    }
    if (!endFound_) {
        return kFallback;  // the rest may hold a 0x1A
    }
    while (!IsBrace(s[i])) {
        // At a separator or right after a closing quote.
        size_t start = i;
        while (start < n && (kind[s[start]] & kSeparator)) {
            if (s[start] == '/') {
                return kFallback;
            }
            ++start;
        }
        if (start >= n) {
            return kFallback;
        }
        if (IsBrace(s[start])) {
            i = start;
            break;
        }
        const size_t nameStop = NameStop(s, n, start);
        if (nameStop == start || !FastStop(s, n, nameStop)) {
            return kFallback;
        }
        size_t valueStart;
        size_t valueStop;
        if (nameStop + 3 < n && std::memcmp(s + nameStop, " = ", 3) == 0 && IsQuote(s[nameStop + 3])) {
            valueStart = nameStop + 4;
            valueStop = QuotedStop(s, n, valueStart, s[nameStop + 3]);
            if (valueStop == kFallback) {
                return kFallback;
            }
            i = valueStop + 1;
        } else {
            if (IsBrace(s[nameStop])) {
                i = nameStop;
                break;  // a name without a value is dropped
            }
            size_t value = nameStop;
            while (value < n && (kind[s[value]] & kSeparator)) {
                if (s[value] == '/') {
                    return kFallback;
                }
                ++value;
            }
            if (value >= n) {
                return kFallback;
            }
            if (IsBrace(s[value])) {
                i = value;
                break;
            }
            if (IsQuote(s[value])) {
                valueStart = value + 1;
                valueStop = QuotedStop(s, n, valueStart, s[value]);
                if (valueStop == kFallback) {
                    return kFallback;
                }
                i = valueStop + 1;
            } else {
                valueStart = value;
                valueStop = NameStop(s, n, value);
                if (valueStop == value || !FastStop(s, n, valueStop)) {
                    return kFallback;
                }
                i = IsBrace(s[valueStop]) ? valueStop : valueStop + 1;
            }
        }
        if (i >= n) {
            return kFallback;
        }
        if (count == found_.size()) {
            found_.resize(count * 2 + 16);
        }
        found_[count].name = std::string_view(chars + start, nameStop - start);
        found_[count].value = std::string_view(chars + valueStart, valueStop - valueStart);
        ++count;
    }
    foundCount_ = count;
    return piece_.Holds(i) ? i : kFallback;
}

Node* NDXReader::PlaceFast(Node* parent, size_t from, size_t to) {
    // The piece's copy, where each name and value is followed by a byte that is no part of it,
    // which becomes the zero byte that ends it. ReadWrittenAttributes made it as far as its
    // attributes, which point there already; the rest point into the source.
    const unsigned char* s = reinterpret_cast<const unsigned char*>(source_);
    char* copy = piece_.copy;
    const size_t elementEnd = from + element_.size();
    size_t used = std::max(elementEnd + 1, placedEnd_) - from;
    if (placedCount_ == foundCount_) {
        piece_.CopyTo(s, elementEnd);
    } else {
        std::memcpy(copy, source_ + from, to - from);
        for (size_t k = 0; k < placedCount_; ++k) {
            const_cast<char*>(found_[k].name.data())[found_[k].name.size()] = '\0';
            const_cast<char*>(found_[k].value.data())[found_[k].value.size()] = '\0';
        }
        for (size_t k = placedCount_; k < foundCount_; ++k) {
            auto place = [copy, base = source_ + from](std::string_view text) {
                char* at = copy + (text.data() - base);
                at[text.size()] = '\0';
                return NodeText(std::string_view(at, text.size()));
            };
            found_[k] = NodeAttribute{place(found_[k].name), place(found_[k].value)};
        }
        copy[to - from] = '\0';
        used = to - from + 1;
    }
    copy[element_.size()] = '\0';
    store_->Commit(used);
    Node* node = NodeBuilder::AppendNew(parent, store_);
    NodeBuilder::SetNameInPlace(node, std::string_view(copy, element_.size()));
    NodeBuilder::NewAttributesInPlace(node, found_, foundCount_, store_);
    return node;
}

size_t NDXReader::BlockRun(const unsigned char* s, size_t n, size_t at) {
    const uint8_t* kind = kByteClass.data();
    for (;;) {
        // The block as the writer writes it, read and placed here; any other by FastBlock.
        const size_t p = at + 1;
        size_t end = kFallback;
        Node* child = nullptr;
        if (p + 80 <= n) {  // the name's look reads 16 bytes from p; the rest keep to the text themselves
            const size_t name = p + static_cast<size_t>(__builtin_ctz(NameCandidates(s + p) | 0x10000u));
            const unsigned char stop = s[name];
            if (name != p && name != p + 16 && (kind[stop] & kNameStop) && FastStop(s, n, name) && stop != '=') {
                size_t room;
                PieceCopy piece{store_->Peek(kTagRoom, &room), p, room, p, n};
                // The attributes are written where they stay, the node after them.
                size_t recordRoom;
                NodeAttribute* found =
                    reinterpret_cast<NodeAttribute*>(store_->PeekRecords(NodeBuilder::RecordRoom(16), &recordRoom));
                const size_t foundRoom = (recordRoom - NodeBuilder::RecordRoom(0)) / sizeof(NodeAttribute);
                size_t count = 0;
                const size_t last =
                    ReadWrittenAttributes(s, n, name, piece, found, foundRoom, count, [&](size_t value) {
                        const size_t quote = QuotedStop(s, n, value, '"');
                        return quote == kFallback || std::memchr(s + value, 0x1A, quote - value) ? kNoAttribute : quote;
                    });
                // The attributes end at the brace, or before " }" or blanks.
                size_t brace = last < n ? last : n;
                if (brace < n && !IsBrace(s[brace])) {
                    brace =
                        brace + 1 < n && s[brace] == ' ' && IsBrace(s[brace + 1]) ? brace + 1 : SkipBlanks(s, n, brace);
                }
                if (brace < n && IsBrace(s[brace]) && piece.Holds(brace)) {
                    piece.CopyTo(s, name);
                    piece.copy[name - p] = '\0';
                    store_->Commit(std::max(name + 1, last) - p);
                    child = NodeBuilder::AppendRecorded(frames_.back().node, store_, found, count);
                    NodeBuilder::SetNameInPlace(child, std::string_view(piece.copy, name - p));
                    end = brace;
                }
            }
        }
        if (child == nullptr) {
            end = FastBlock(s, n, p);
            if (end == kFallback) {
                return at;
            }
            child = PlaceFast(frames_.back().node, p, end);
        }
        if (s[end] == '{') {
            // Its first child starts at end, read next.
            // Field by field: a whole Frame built aside and copied stalls on the stack.
            Frame& frame = frames_.emplace_back();
            frame.node = child;
            frame.from = at + 1;
            frame.to = end;
            frame.text = Frame::kParsed;
            at = end;
            continue;
        }
        // Closed already: a block without children. Then blanks and the ends of blocks read whole,
        // which their closing adds nothing to, up to the next block.
        size_t next = end + 1;
        for (;;) {
            const size_t brace = SkipBlanks(s, n, next);
            if (brace >= n || !IsBrace(s[brace]) || frames_.back().text != Frame::kParsed) {
                return next;
            }
            if (brace > next) {
                frames_.back().blanks = true;
            }
            if (s[brace] == '{') {
                at = brace;
                break;
            }
            frames_.pop_back();
            next = brace + 1;
        }
    }
}

void NDXReader::Parse(std::string_view text, std::string*) {
    store_ = NodeBuilder::BeginTree(target_);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    source_ = text.data();
    frames_.clear();
    // The reference reading keeps every block's text on the stack of bytes from its start.
    frames_.push_back({target_, 0, 0, 0, simpleScan_ ? Frame::kCopied : Frame::kNone, false});
    text_.clear();

    size_t i = 0;
    size_t run = 0;  // start of the bytes not yet added to the block's text
    unsigned char quote = 0;
    unsigned char previous = 0;  // the byte before, outside quotes and comments

    if (!endFound_) {
        // The text ends at its first 0x1A. The blocks the writer writes are read first, the run
        // checking each byte it reads for the 0x1A itself; the end is looked for where they stop.
        if (const size_t brace = SkipBlanks(s, n, 0); brace < n && s[brace] == '{' && n >= 64) {
            TakeText(0, brace);
            i = run = BlockRun(s, n, brace);
        }
        if (const void* eof = std::memchr(s + i, 0x1A, n - i)) {
            n = static_cast<size_t>(static_cast<const unsigned char*>(eof) - s);
        }
        endFound_ = true;
    }
    const uint8_t* kind = kByteClass.data();
    while (i < n) {
        if (!simpleScan_) {
            // Sixteen bytes at a time over bytes and two-byte characters that
            // mean nothing here. Only '/' before '/' or '*' needs the byte
            // before, and a '/' ends every such run.
            size_t from = i;
            bool trailCR = false;
            if (quote != 0) {
                ScanTo<ScanStops::kQuoted>(s, n, &i, &trailCR);
            } else {
                ScanTo<ScanStops::kBlock>(s, n, &i, &trailCR);
                if (i > from) {
                    previous = 0;
                }
            }
            if (i >= n) {
                break;
            }
        }
        // Runs of bytes that mean nothing here first.
        const uint8_t special = quote != 0 ? (kByteLead | kByteQuote) : (kByteLead | kByteQuote | kByteNdxSyntax);
        if (!(kind[s[i]] & special)) {
            while (i < n && !(kind[s[i]] & special)) {
                ++i;
            }
            if (quote == 0) {
                previous = s[i - 1];
            }
            continue;
        }
        unsigned char c = s[i];
        if (kind[c] & kByteLead) {
            i += 2;
            previous = 0;
            continue;
        }
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
                previous = c;
            }
            ++i;
            continue;
        }
        switch (c) {
            case '"':
            case '\'':
                quote = c;
                break;
            case '{': {
                TakeText(run, i);
                if (!simpleScan_) {
                    // Where the blocks read whole end, the bytes before are blanks or braces.
                    if (const size_t resume = BlockRun(s, n, i); resume != i) {
                        i = resume;
                        run = resume;
                        previous = 0;
                        continue;
                    }
                }
                Node* child = NodeBuilder::AppendNew(frames_.back().node);
                frames_.push_back({child, text_.size(), 0, 0, simpleScan_ ? Frame::kCopied : Frame::kNone, false});
                run = i + 1;
                break;
            }
            case '}': {
                TakeText(run, i);
                CloseBlock(frames_.back());
                if (frames_.size() == 1) {
                    strayClose_ = true;  // the rest of the file is ignored
                    frames_.clear();
                    return;
                }
                frames_.pop_back();
                run = i + 1;
                break;
            }
            case '/':
            case '*': {
                if (previous != '/') {
                    break;
                }
                // The first '/' stays in the text as a separator.
                TakeText(run, i);
                size_t end = n;
                if (c == '/') {
                    for (size_t k = i + 1; k < n; ++k) {
                        if (s[k] == '\n' || s[k] == '\r') {
                            end = k;
                            break;
                        }
                    }
                } else {
                    // The comment's own '*' may close it: "/*/" is a whole comment.
                    for (size_t k = i + 1; k < n;) {
                        const void* slash = std::memchr(s + k, '/', n - k);
                        if (slash == nullptr) {
                            break;
                        }
                        k = static_cast<size_t>(static_cast<const unsigned char*>(slash) - s);
                        if (s[k - 1] == '*') {
                            end = k + 1;
                            break;
                        }
                        ++k;
                    }
                    if (end == n) {
                        unfinished_ = true;
                    }
                }
                i = end;
                run = end;
                previous = 0;
                continue;
            }
            default:
                break;
        }
        previous = c;
        ++i;
    }
    // Blocks still open stay as they are: nameless, without attributes.
    if (quote != 0 || frames_.size() > 1) {
        unfinished_ = true;
    }
    for (const Frame& open : frames_) {
        if (open.text == Frame::kParsed) {
            NodeBuilder::ClearNameAndAttributes(open.node);
        }
    }
    frames_.clear();
    text_.clear();
}

void NDXWriter::Open(std::string* out, const Node& node, int depth) const {
    AppendIndent(out, depth);
    out->push_back('{');
    AppendNameAndAttributes(out, node, depth);
    out->append(node.Children().empty() ? " }\r\n" : "\r\n");
}

void NDXWriter::Close(std::string* out, const Node&, int depth) const {
    AppendIndent(out, depth);
    out->append("}\r\n");
}

std::unique_ptr<NodeReader> NDXWriter::MakeReader(Node* target) const {
    return std::make_unique<NDXReader>(target);
}

}  // namespace Tolm

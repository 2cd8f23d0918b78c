// NDX form reader and writer. Blocks nest without recursion: each open block
// keeps its own text on one shared stack of bytes.
#include "engine/data/NDXFormat.h"

#include <cstring>

#include "engine/data/ByteScan.h"
#include "engine/data/Node.h"
#include "engine/data/NodeBuilder.h"
#include "engine/data/NodeText.h"

namespace Tolm {

void NDXReader::Parse(std::string_view text, std::string*) {
    NodeBuilder::BeginTree(target_);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    frames_.clear();
    frames_.push_back({target_, 0});
    text_.clear();

    size_t i = 0;
    size_t run = 0;  // start of the bytes not yet added to the block's text
    unsigned char quote = 0;
    unsigned char previous = 0;  // the byte before, outside quotes and comments
    auto flush = [&](size_t end) {
        if (end > run) {
            text_.append(text.data() + run, end - run);
        }
    };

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
                flush(i);
                Node* child = NodeBuilder::AppendNew(frames_.back().node);
                frames_.push_back({child, text_.size()});
                run = i + 1;
                break;
            }
            case '}': {
                flush(i);
                Frame frame = frames_.back();
                tagParser_.Parse(std::string_view(text_).substr(frame.textStart), frame.node);
                text_.resize(frame.textStart);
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
                flush(i);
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

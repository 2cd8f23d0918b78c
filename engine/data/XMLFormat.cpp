// XML form reader and writer. The reader never copies the text: each tag is
// handed to the tag text parser as a view.
#include "engine/data/XMLFormat.h"

#include <cstring>

#include "engine/data/Node.h"
#include "engine/data/NodeBuilder.h"

namespace Tolm {

void XMLReader::ParseBuffer(std::string_view bytes) {
    if (!alwaysConvert_) {
        if (const void* eof = std::memchr(bytes.data(), 0x1A, bytes.size())) {
            bytes = bytes.substr(0, static_cast<const char*>(eof) - bytes.data());
        }
        // Outside quotes CR and LF both only separate, so a text whose CRs all
        // stand there reads the same unconverted; that saves a pass.
        if (std::memchr(bytes.data(), '\r', bytes.size()) != nullptr) {
            std::string copy(bytes);
            if (ParseOwned(&copy, true)) {
                return;
            }
            Restart();
        }
    }
    NodeReader::ParseBuffer(bytes);
}

void XMLReader::Parse(std::string_view converted, std::string* owned) {
    std::string copy;
    if (owned == nullptr) {
        copy.assign(converted);
        owned = &copy;
    }
    ParseOwned(owned, false);
}

bool XMLReader::ParseOwned(std::string* owned, bool watchLineEnds) {
    // Names and values stay in the text: it moves into the tree's store.
    tagParser_.SetWatchLineEnds(watchLineEnds);
    const size_t size = owned->size();
    std::string_view text(NodeBuilder::BeginTree(target_)->Adopt(std::move(*owned)), size);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const uint8_t* kind = kByteClass.data();
    open_.clear();
    open_.push_back(target_);
    size_t i = 0;
    for (;;) {
        // Outside tags only '<' counts; two-byte characters are stepped over.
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
        if (i >= n) {
            break;
        }
        ++i;
        if (i < n && s[i] == '!') {
            // A comment runs to a '>' right after a '-'.
            const unsigned char* gt = nullptr;
            size_t from = i + 1;
            while (from < n && (gt = static_cast<const unsigned char*>(std::memchr(s + from, '>', n - from)))) {
                if (gt[-1] == '-') {
                    break;
                }
                from = static_cast<size_t>(gt - s) + 1;
                gt = nullptr;
            }
            if (gt == nullptr) {
                unfinished_ = true;
                break;
            }
            i = static_cast<size_t>(gt - s) + 1;
            continue;
        }
        const size_t start = i;
        if (i < n && s[i] != '/') {
            // Usually the tag is parsed as its end is found.
            size_t end = tagParser_.ScanXmlTag(text.substr(start));
            if (end == TagTextParser::kLineEnd) {
                return false;
            }
            if (end != TagTextParser::kTwoPass) {
                i = start + end;
                if (i >= n) {
                    unfinished_ = true;  // the unfinished tag is dropped
                    break;
                }
                const bool empty = i > start && s[i - 1] == '/';
                ++i;
                Node* node = NodeBuilder::AppendNew(open_.back());
                tagParser_.TakeInPlace(node);
                if (!empty) {
                    open_.push_back(node);
                }
                continue;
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
            break;
        }
        std::string_view tag(text.data() + start, i - start);
        const bool empty = i > start && s[i - 1] == '/';
        ++i;
        if (!tag.empty() && tag[0] == '/') {
            // End tags close the innermost element whatever name they give.
            if (open_.size() > 1) {
                open_.pop_back();
            }
            continue;
        }
        if (watchLineEnds) {
            return false;  // the rare two-pass tags read converted text
        }
        Node* node = NodeBuilder::AppendNew(open_.back());
        tagParser_.Parse(tag, node);
        if (!empty) {
            open_.push_back(node);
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

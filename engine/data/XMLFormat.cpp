// XML form reader and writer. The reader never copies the text: each tag is
// handed to the tag text parser as a view.
#include "engine/data/XMLFormat.h"

#include <cstring>

#include "engine/data/Node.h"

namespace Tolm {

void XMLReader::Parse(std::string_view text) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    open_.clear();
    open_.push_back(target_);
    size_t i = 0;
    for (;;) {
        // Outside tags only '<' counts; two-byte characters are stepped over.
        while (i < n && s[i] != '<') {
            i += IsNodeLeadByte(s[i]) ? 2 : 1;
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
        unsigned char quote = 0;
        while (i < n) {
            unsigned char c = s[i];
            if (IsNodeLeadByte(c)) {
                i += 2;
                continue;
            }
            if (quote != 0) {
                if (c == quote) {
                    quote = 0;
                }
            } else if (c == '>') {
                break;
            } else if (IsQuote(c)) {
                quote = c;
            }
            ++i;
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
        Node* node = open_.back()->AppendChild(std::string_view());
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

// The XML form: a tag-only subset of XML, quotes either kind, nothing escaped.
#pragma once

#include <vector>

#include "engine/data/Node.h"
#include "engine/data/NodeBuilder.h"
#include "engine/data/NodeReader.h"
#include "engine/data/NodeWriter.h"
#include "engine/data/WrittenTags.h"

namespace Tolm {

class XMLReader : public NodeReader {
public:
    using NodeReader::NodeReader;

    // For tests: always convert line ends before reading a buffer.
    void SetAlwaysConvert(bool always) { alwaysConvert_ = always; }
    // For tests: read byte by byte only, without the sixteen-byte scans.
    void SetSimpleScan(bool simple) { simpleScan_ = simple; }

protected:
    void ParseBuffer(std::string_view bytes) override;
    void ParseFile(std::string* bytes) override;
    void Parse(std::string_view text, std::string* owned) override;

private:
    // Reads text (left as it is) into the cleared target. asRead: the bytes
    // as stored, which end at a 0x1A and may hold CR LF pairs; false where
    // reading those as LF would change the result.
    bool ParseText(std::string_view text, bool asRead);
    // The tag whose text starts at p (after its '<'), read sixteen bytes at a
    // time: the position after its '>', or kFallback for the tags that
    // SimpleTag must read.
    size_t FastTag(std::string_view text, size_t p, bool watchLineEnds);
    // From i, outside tags: the tags written as the writer writes them, one after another, each
    // read in one pass. Returns where the reading goes on, outside a tag (i itself when the next
    // tag is not one of them); no byte before that is a 0x1A.
    size_t FastRun(const unsigned char* s, size_t n, size_t i, bool watchLineEnds);
    // Appends the node of the tag whose text, after its '<' and up to its '>', is [tag, tag +
    // size), with element and the first count of found_ pointing into that text; it stays open
    // unless the tag ends with '/'.
    void Place(const char* tag, size_t size, std::string_view element, size_t count);
    // The same byte by byte: the position after the tag, n when the text
    // ends inside it, or TagTextParser::kLineEnd.
    size_t SimpleTag(std::string_view text, size_t p, bool watchLineEnds);
    static constexpr size_t kFallback = static_cast<size_t>(-1);

    bool alwaysConvert_ = false;
    bool simpleScan_ = false;
    std::vector<Node*> open_;
    std::vector<NodeAttribute> found_;  // FastTag's attributes before they go in place
    NodeStore* store_ = nullptr;        // the tree's
};

class XMLWriter : public NodeWriter {
public:
    using NodeWriter::NodeWriter;

protected:
    void Open(std::string* out, const Node& node, int depth) const override;
    void Close(std::string* out, const Node& node, int depth) const override;
    std::unique_ptr<NodeReader> MakeReader(Node* target) const override;
};

}  // namespace Tolm

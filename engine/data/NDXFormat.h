// The NDX form: each node a brace block, with line and block comments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Node.h"
#include "engine/data/NodeBuilder.h"
#include "engine/data/NodeReader.h"
#include "engine/data/NodeWriter.h"
#include "engine/data/WrittenTags.h"

namespace Tolm {

class NDXReader : public NodeReader {
public:
    using NodeReader::NodeReader;

    // For tests: the reference reading, byte by byte over the converted text (see simpleScan_).
    void SetSimpleScan(bool simple) { simpleScan_ = simple; }

protected:
    void ParseBuffer(std::string_view bytes) override;
    void ParseFile(std::string* bytes) override;
    void Parse(std::string_view text, std::string* owned) override;

private:
    struct Frame {
        Node* node;
        size_t textStart;  // where this node's text begins in text_ (kCopied)
        size_t from, to;   // its one piece of text in the source (kPiece)
        // Most blocks' own text is one piece of the source, parsed from there at the '}'; the
        // rest are put together on text_ as the reference reading does with every block.
        // kParsed: the first piece was parsed when the block opened (FastBlock).
        enum Text : uint8_t { kNone, kPiece, kParsed, kCopied } text;
        // Blank pieces came after children: kPiece keeps them on text_ from textStart.
        bool blanks;
    };
    // Reads the block whose text starts at p (after its '{') in one pass, as the writer writes
    // them: fills element_ and found_ and returns where its first piece ends (at a '{' or '}'), or
    // kFallback for any text where the piece-by-piece reading could differ.
    size_t FastBlock(const unsigned char* s, size_t n, size_t p);
    // From the '{' at `at`: the blocks read by FastBlock one after another, with the blanks and
    // closing braces between them, while nothing else comes. Returns where the reading goes on
    // (after a brace or at one), or at itself when the first block is not one for FastBlock.
    size_t BlockRun(const unsigned char* s, size_t n, size_t at);
    // Copies the piece [from, to) into the store where the last FastBlock said, and appends to
    // parent the node of what that FastBlock found; returns the node.
    Node* PlaceFast(Node* parent, size_t from, size_t to);
    static constexpr size_t kFallback = static_cast<size_t>(-1);
    // The text [from, to) of the source belongs to the innermost open block.
    void TakeText(size_t from, size_t to);
    // The first piece put in before the blanks waiting on text_.
    void PutFirstPiece(const Frame& frame);
    // Name and attributes of the block from its text.
    void CloseBlock(Frame& frame);

    // The reference reading (tests): text-mode conversion first, every block's text gathered, and
    // no sixteen-byte scans.
    bool simpleScan_ = false;
    // The first 0x1A has been looked for and the text handed on ends there. Not yet: the fast
    // readings take only what they can check for it themselves.
    bool endFound_ = true;
    const char* source_ = nullptr;
    NodeStore* store_ = nullptr;  // the tree's
    std::vector<Frame> frames_;
    std::string_view element_;
    std::vector<NodeAttribute> found_;
    size_t foundCount_ = 0;
    size_t placedCount_ = 0;  // the first of found_ point into piece_ already
    size_t placedEnd_ = 0;    // where the first of found_ end in the source
    PieceCopy piece_{};       // the copy of the last FastBlock's text, as far as it is made
    // The own text of the open blocks that needed putting together, innermost last.
    std::string text_;
};

class NDXWriter : public NodeWriter {
public:
    using NodeWriter::NodeWriter;

protected:
    void Open(std::string* out, const Node& node, int depth) const override;
    void Close(std::string* out, const Node& node, int depth) const override;
    std::unique_ptr<NodeReader> MakeReader(Node* target) const override;
};

}  // namespace Tolm

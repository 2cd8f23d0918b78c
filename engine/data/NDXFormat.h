// The NDX form: each node a brace block, with line and block comments.
#pragma once

#include <string>
#include <vector>

#include "engine/data/NodeReader.h"
#include "engine/data/NodeWriter.h"

namespace Tolm {

class NDXReader : public NodeReader {
public:
    using NodeReader::NodeReader;

    // For tests: read without the sixteen-byte scans.
    void SetSimpleScan(bool simple) { simpleScan_ = simple; }

protected:
    void Parse(std::string_view text, std::string* owned) override;

private:
    struct Frame {
        Node* node;
        size_t textStart;  // where this node's text begins in text_
    };
    bool simpleScan_ = false;
    std::vector<Frame> frames_;
    // The own text of every open block, innermost last.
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

// The XML form: a tag-only subset of XML, quotes either kind, nothing escaped.
#pragma once

#include <vector>

#include "engine/data/NodeReader.h"
#include "engine/data/NodeWriter.h"

namespace Tolm {

class XMLReader : public NodeReader {
public:
    using NodeReader::NodeReader;

protected:
    void Parse(std::string_view text) override;

private:
    std::vector<Node*> open_;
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

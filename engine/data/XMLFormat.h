// The XML form: a tag-only subset of XML, quotes either kind, nothing escaped.
#pragma once

#include <vector>

#include "engine/data/NodeReader.h"
#include "engine/data/NodeWriter.h"

namespace Tolm {

class XMLReader : public NodeReader {
public:
    using NodeReader::NodeReader;

    // For tests: always convert line ends before reading a buffer.
    void SetAlwaysConvert(bool always) { alwaysConvert_ = always; }

protected:
    void ParseBuffer(std::string_view bytes) override;
    void Parse(std::string_view text, std::string* owned) override;

private:
    // False when it met a line end that needs the converted text.
    bool ParseOwned(std::string* owned, bool watchLineEnds);

    bool alwaysConvert_ = false;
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

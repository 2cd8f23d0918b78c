// NodeWriter: writes a node's children as one node file; the file form picks the class.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Tolm {

class Node;
class NodeReader;

class NodeWriter {
public:
    // XMLWriter for "xml", NDXWriter for "ndx" (exact case), null otherwise.
    static std::unique_ptr<NodeWriter> Create(const Node* target, std::string_view extension);

    explicit NodeWriter(const Node* target) : target_(target) {}
    virtual ~NodeWriter() = default;
    NodeWriter(const NodeWriter&) = delete;
    NodeWriter& operator=(const NodeWriter&) = delete;

    // Writes a temporary file beside path and renames it over path once it is
    // complete and on disk. On any failure the old file stays, a "×" line is
    // logged and the result is false.
    bool Write(const char* path);
    // The file bytes (CR LF line ends). False when some name or value would not
    // read back as it is (the format escapes nothing); see Refused*.
    bool WriteText(std::string* out);

    // After a refused WriteText: the element that cannot be written, and its
    // attribute when an attribute is the cause (empty name and value otherwise).
    const std::string& RefusedElement() const { return refusedElement_; }
    const std::string& RefusedName() const { return refusedName_; }
    const std::string& RefusedValue() const { return refusedValue_; }

protected:
    virtual void Open(std::string* out, const Node& node, int depth) const = 0;
    virtual void Close(std::string* out, const Node& node, int depth) const = 0;
    virtual std::unique_ptr<NodeReader> MakeReader(Node* target) const = 0;

    // depth TABs.
    static void AppendIndent(std::string* out, int depth);
    // The name, then " name = \"value\"" per attribute, breaking the line
    // (depth + 1 TABs) each time the name and value bytes reach 80.
    static void AppendNameAndAttributes(std::string* out, const Node& node, int depth);

private:
    void Format(std::string* out) const;
    void FindRefused(const Node& readBack);

    const Node* target_;
    std::string refusedElement_;
    std::string refusedName_;
    std::string refusedValue_;
};

}  // namespace Tolm

// NodeReader: reads one node file into a target node; the file form picks the class.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/NodeText.h"

namespace Tolm {

class Node;

class NodeReader {
public:
    // XMLReader for "xml", NDXReader for "ndx" (exact case), null otherwise.
    static std::unique_ptr<NodeReader> Create(Node* target, std::string_view extension);

    explicit NodeReader(Node* target) : target_(target) {}
    virtual ~NodeReader() = default;
    NodeReader(const NodeReader&) = delete;
    NodeReader& operator=(const NodeReader&) = delete;

    // Clears the target and reads the file into it. False only when the file
    // cannot be opened or read; malformed text keeps what could be read and
    // logs a "×" line naming the file.
    bool Read(const char* path);
    // Clears the target and reads file bytes held in memory, text-mode rules
    // included. Never fails and never logs.
    void ReadBuffer(std::string_view bytes);

    // After a read: the text ended inside a tag, block, comment or quote, or
    // with elements left open.
    bool EndedUnfinished() const { return unfinished_; }
    // After a read (NDX only): a '}' at the top level ended the reading early.
    bool StoppedAtStrayClose() const { return strayClose_; }

protected:
    // Reads file bytes held in memory into the cleared target: the text-mode
    // rules, then Parse.
    virtual void ParseBuffer(std::string_view bytes);
    // Reads text (text-mode rules already applied) into the cleared target.
    // owned, when not null, holds the text and may be taken.
    virtual void Parse(std::string_view text, std::string* owned) = 0;
    // Back to the state before any reading, for a second try.
    void Restart();

    Node* target_;
    TagTextParser tagParser_;
    bool unfinished_ = false;
    bool strayClose_ = false;
};

}  // namespace Tolm

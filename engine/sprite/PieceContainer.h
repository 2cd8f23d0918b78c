// PieceContainer: the named pieces of one data file's piece section.
#pragma once

#include "engine/core/NameKey.h"
#include "engine/sprite/Piece.h"

namespace Tolm {

class Node;

class PieceContainer {
public:
    PieceContainer() = default;
    ~PieceContainer();
    PieceContainer(const PieceContainer&) = delete;
    PieceContainer& operator=(const PieceContainer&) = delete;

    // Adds a piece for every "Rect", "Page", "Array" and "Form" child of the section;
    // unnamed pieces and other nodes are skipped, the first piece of a name stays.
    void Read(const Node& section);

    // Null when no piece has the name.
    Piece* Find(const NameKey& name) const;
    size_t Count() const { return pieces_.size(); }
    const NameKeyMap<Piece*>& Pieces() const { return pieces_; }

    // Takes ownership; false (and the piece deleted) when the name is taken.
    bool Add(const NameKey& name, Piece* piece);

private:
    NameKeyMap<Piece*> pieces_;
};

}  // namespace Tolm

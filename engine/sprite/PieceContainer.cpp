// Reading piece nodes into named pieces.
#include "engine/sprite/PieceContainer.h"

#include <string>
#include <vector>

#include "engine/core/Ownership.h"
#include "engine/core/ShiftJis.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/graphics/DrawNames.h"

namespace Tolm {

namespace {

// A rectangle left empty counts as none.
bool HasRect(const Node& node) {
    return AttrText(&node, "Rect")[0] != '\0';
}

// Picks the kind by the node's name, ignoring case. The caller owns the new piece; null means an
// unknown name or an array without a single rectangle.
Piece* MakePiece(const Node& node, const NameKey& tex) {
    const char* kind = node.Name().c_str();
    if (SjisEqualsNoCase(kind, "Rect")) {
        return new RectPiece(tex, AttrRect(&node, "Rect"));
    }
    if (SjisEqualsNoCase(kind, "Page")) {
        Vec2 stride = AttrPair(&node, "Stride");
        return new PagePiece(tex, AttrRect(&node, "Rect"), stride.x, stride.y, AttrInt(&node, "Line"),
                             AttrInt(&node, "Max"));
    }
    if (SjisEqualsNoCase(kind, "Array")) {
        std::vector<Rect> rects;
        for (const Node* child : node.Children()) {
            // Children without a rectangle are dropped, so later ones move up: if the second of
            // three is empty, index 1 gives the third.
            if (HasRect(*child)) {
                rects.push_back(AttrRect(child, "Rect"));
            }
        }
        return rects.empty() ? nullptr : new ArrayPiece(tex, rects.data(), static_cast<int>(rects.size()));
    }
    if (SjisEqualsNoCase(kind, "Form")) {
        auto* form = new FormPiece(tex);
        for (int i = 0; i < FormPiece::kParts; ++i) {
            // Parts are looked up by name, so their order in the node does not matter. One that is
            // absent or has no rectangle keeps the empty one set by the constructor.
            const Node* part = node.FindChild(AlignmentName(i), nullptr);
            if (part != nullptr && HasRect(*part)) {
                form->SetRect(i, AttrRect(part, "Rect"));
            }
        }
        return form;
    }
    return nullptr;
}

}  // namespace

PieceContainer::~PieceContainer() {
    // The map holds plain pointers, so the pieces are deleted here, and pointers obtained from
    // Find must not outlive the container.
    DeleteMapValues(pieces_);
}

bool PieceContainer::Add(const NameKey& name, Piece* piece) {
    return InsertFirstByKey(pieces_, name, piece);
}

void PieceContainer::Read(const Node& section) {
    for (const Node* child : section.Children()) {
        NameKey name = AttrKey(child, "Name");
        if (name.IsZero()) {
            continue;
        }
        NameKey tex = AttrKey(child, "Tex");
        if (Piece* piece = MakePiece(*child, tex)) {
            // The result can be ignored because Add takes the piece either way, deleting it when
            // the name is taken.
            Add(name, piece);
        }
    }
}

Piece* PieceContainer::Find(const NameKey& name) const {
    Piece* const* found = pieces_.Find(name);
    return found ? *found : nullptr;
}

}  // namespace Tolm

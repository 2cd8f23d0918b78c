// Reading piece nodes into named pieces.
#include "engine/sprite/PieceContainer.h"

#include <string>
#include <vector>

#include "engine/core/Ownership.h"
#include "engine/core/ShiftJis.h"
#include "engine/data/Node.h"
#include "engine/data/ValueParsers.h"
#include "engine/graphics/DrawNames.h"

namespace Tolm {

namespace {

const char* AttributeText(const Node& node, const char* name) {
    const Tolm::NodeText* value = node.FindAttribute(name);
    return value ? value->c_str() : "";
}

Rect ReadRect(const Node& node) {
    Rect r;
    ParseRect(AttributeText(node, "Rect"), &r.x0, &r.y0, &r.x1, &r.y1);
    return r;
}

bool HasRect(const Node& node) {
    return AttributeText(node, "Rect")[0] != '\0';
}

Piece* MakePiece(const Node& node, const NameKey& tex) {
    const char* kind = node.Name().c_str();
    if (SjisEqualsNoCase(kind, "Rect")) {
        return new RectPiece(tex, ReadRect(node));
    }
    if (SjisEqualsNoCase(kind, "Page")) {
        float sx = 0.0f, sy = 0.0f;
        ParseFloatPair(AttributeText(node, "Stride"), &sx, &sy);
        return new PagePiece(tex, ReadRect(node), sx, sy, StringToInt(AttributeText(node, "Line")),
                             StringToInt(AttributeText(node, "Max")));
    }
    if (SjisEqualsNoCase(kind, "Array")) {
        std::vector<Rect> rects;
        for (const Node* child : node.Children()) {
            if (HasRect(*child)) {
                rects.push_back(ReadRect(*child));
            }
        }
        return rects.empty() ? nullptr : new ArrayPiece(tex, rects.data(), static_cast<int>(rects.size()));
    }
    if (SjisEqualsNoCase(kind, "Form")) {
        auto* form = new FormPiece(tex);
        for (int i = 0; i < FormPiece::kParts; ++i) {
            const Node* part = node.FindChild(AlignmentName(i), nullptr);
            if (part != nullptr && HasRect(*part)) {
                form->SetRect(i, ReadRect(*part));
            }
        }
        return form;
    }
    return nullptr;
}

}  // namespace

PieceContainer::~PieceContainer() {
    DeleteMapValues(pieces_);
}

bool PieceContainer::Add(const NameKey& name, Piece* piece) {
    return InsertFirstByKey(pieces_, name, piece);
}

void PieceContainer::Read(const Node& section) {
    for (const Node* child : section.Children()) {
        NameKey name = NameKey::FromString(AttributeText(*child, "Name"));
        if (name.IsZero()) {
            continue;
        }
        NameKey tex = NameKey::FromString(AttributeText(*child, "Tex"));
        if (Piece* piece = MakePiece(*child, tex)) {
            Add(name, piece);
        }
    }
}

Piece* PieceContainer::Find(const NameKey& name) const {
    Piece* const* found = pieces_.Find(name);
    return found ? *found : nullptr;
}

}  // namespace Tolm

// The sprite-frame shape: a point, line or rectangle per bone, moved by the bones.
#include "framework/collide/CollideShapeFrame.h"

#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideShapeRect.h"
#include "framework/spriteframe/SpriteFrame.h"

// Turns a sprite frame's collide entries into child shapes and keeps them on their bones. Build
// makes the children; SetTransform then gives them the bones' current world matrices and refreshes
// the union box, by which the base class rejects queries early. Nothing here notices a bone
// moving, so SetTransform has to be called again after the bones move, or tests run against the
// old places.
CollideShapeFrame::CollideShapeFrame(const SpriteFrame* frame)
    : CollideShapeComposite(kCollideShapeFrame), frame_(frame) {}

void CollideShapeFrame::Build() {
    children_.clear();
    if (frame_ != nullptr) {
        for (int bone = 0; bone < frame_->GetBoneCount(); ++bone) {
            SpriteFrameCollide c = frame_->GetBoneCollide(bone);
            CollideShape* shape = nullptr;
            switch (c.kind) {
                case kSpriteFrameCollidePoint:
                    shape = new CollideShapePoint(c.p[0]);
                    break;
                case kSpriteFrameCollideLine:
                    shape = new CollideShapeLineFromTo(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]);
                    break;
                case kSpriteFrameCollideRect:
                    shape = new CollideShapeRect(c.p[0], c.p[1], c.p[2], c.p[3]);
                    break;
                default:
                    break;
            }
            if (shape != nullptr) {
                // Keeps the bone index because bones without a shape leave gaps: entries on bones
                // 0 and 2 become children 0 and 1 with indices 0 and 2.
                AddChildEntry(shape, Tolm::Matrix(), bone);
            }
        }
    }
    SetTransform(nullptr);
}

void CollideShapeFrame::SetTransform(const Tolm::Matrix* /*matrix*/) {
    if (frame_ != nullptr) {
        for (Child& child : children_) {
            Tolm::Matrix world = frame_->GetBoneMatrixAt(child.index);
            child.shape->SetTransform(&world);
        }
    }
    UpdateBox();
}

Tolm::Matrix CollideShapeFrame::GetTransform() const {
    return frame_ != nullptr ? frame_->GetRootMatrix() : Tolm::Matrix();
}

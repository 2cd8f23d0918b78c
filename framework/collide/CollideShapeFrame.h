// CollideShapeFrame: child shapes that follow the bones of a sprite frame.
#pragma once

#include "framework/collide/CollideShapeComposite.h"

class SpriteFrame;

class CollideShapeFrame : public CollideShapeComposite {
public:
    // The sprite frame is not owned and must outlive the shape.
    explicit CollideShapeFrame(const SpriteFrame* frame);

    // One child per bone with a collide entry, in bone order; hits report the bone index.
    void Build();
    // The argument is ignored: every child takes its bone's current world matrix.
    void SetTransform(const Tolm::Matrix* matrix) override;
    Tolm::Matrix GetTransform() const override;

private:
    const SpriteFrame* frame_;
};

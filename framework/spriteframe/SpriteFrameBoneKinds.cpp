// Choosing the bone class of a bone kind.
#include "framework/spriteframe/SpriteFrameBoneKinds.h"

#include "framework/spriteframe/SpriteFrameBoneFrame.h"

std::unique_ptr<SpriteFrameBone> MakeSpriteFrameBone(int kind) {
    switch (kind) {
        case kSpriteFrameBoneFrame:
            return std::make_unique<SpriteFrameBoneFrame>();
        default:
            return std::make_unique<SpriteFrameBoneDummy>();
    }
}

// Choosing the bone class of a bone kind.
#include "framework/spriteframe/SpriteFrameBoneKinds.h"

#include "framework/spriteframe/SpriteFrameBoneFont.h"
#include "framework/spriteframe/SpriteFrameBoneFrame.h"
#include "framework/spriteframe/SpriteFrameBoneSprites.h"

// Turns a kind number into a new bone that the caller owns and must Bind before it is animated or
// drawn, because owner and record are null until then.
std::unique_ptr<SpriteFrameBone> MakeSpriteFrameBone(int kind) {
    switch (kind) {
        case kSpriteFrameBoneRect:
            return std::make_unique<SpriteFrameBoneRect>();
        case kSpriteFrameBoneRing:
            return std::make_unique<SpriteFrameBoneRing>();
        case kSpriteFrameBoneForm:
            return std::make_unique<SpriteFrameBoneForm>();
        case kSpriteFrameBoneFont:
            return std::make_unique<SpriteFrameBoneFont>();
        case kSpriteFrameBoneView:
            return std::make_unique<SpriteFrameBoneView>();
        case kSpriteFrameBoneFrame:
            return std::make_unique<SpriteFrameBoneFrame>();
        // Also takes numbers outside the known kinds, so the caller gets a usable bone instead of
        // null.
        default:
            return std::make_unique<SpriteFrameBoneDummy>();
    }
}

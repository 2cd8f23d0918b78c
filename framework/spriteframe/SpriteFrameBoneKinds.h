// The bone object of each bone kind.
#pragma once

#include <memory>

class SpriteFrameBone;

// A new unbound bone of the kind; unknown kinds make a Dummy.
std::unique_ptr<SpriteFrameBone> MakeSpriteFrameBone(int kind);

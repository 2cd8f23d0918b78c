// SoundManager: sound devices, categories and the sounds that play on them.
#pragma once

namespace Tolm {

// Placeholder until the sound devices land: the game runs silently.
class SoundManager {
public:
    bool Init() { return false; }
    void Update() {}
};

}  // namespace Tolm

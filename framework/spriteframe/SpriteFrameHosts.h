// The effect and sound sides that bones start and steer; the game hands its managers in through the resource services.
#pragma once

#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Random.h"

namespace Tolm {
class DrawMatrixModifier;
class SoundFile;
}  // namespace Tolm
class EffectFile;

// Running effects are handle targets: when one ends, the bones' handles to it go null.
class SpriteFrameEffectHost {
public:
    virtual ~SpriteFrameEffectHost() = default;
    // A new running effect of the file placed by m, or null.
    virtual Tolm::HandleTarget* Create(const EffectFile* file, const Tolm::Matrix& m) = 0;
    virtual void SetMatrix(Tolm::HandleTarget* effect, const Tolm::Matrix& m) = 0;
    virtual void SetVisible(Tolm::HandleTarget* effect, bool visible) = 0;
    virtual void SetColor(Tolm::HandleTarget* effect, Tolm::Color color) = 0;
    virtual void SetPause(Tolm::HandleTarget* effect, bool pause) = 0;
    // Stops emitting and lets what is out finish.
    virtual void End(Tolm::HandleTarget* effect) = 0;
    // Gone at once.
    virtual void Kill(Tolm::HandleTarget* effect) = 0;
    // The generator placements are drawn from.
    virtual Tolm::Rand& GetRand() = 0;
};

// Playing sounds are handle targets as well; bones play in the scene's category.
class SpriteFrameSoundHost {
public:
    virtual ~SpriteFrameSoundHost() = default;
    // A playing sound of the file, or null (no device, no file).
    virtual Tolm::HandleTarget* Play(const Tolm::SoundFile* file, bool loop, float volume) = 0;
    virtual void Stop(Tolm::HandleTarget* sound) = 0;
    virtual void Pause(Tolm::HandleTarget* sound, bool pause) = 0;
    virtual void SetMute(Tolm::HandleTarget* sound, bool mute) = 0;
    // pan in [-1, 1].
    virtual void SetPan(Tolm::HandleTarget* sound, float pan) = 0;
    // The pan of a bone whose world matrix is m, drawn through the modifier (null: the
    // normal one): by default MainViewPan of its position.
    virtual float PanOf(const Tolm::Matrix& m, const Tolm::DrawMatrixModifier* modifier) const;
};

// The pan of a point drawn through the modifier (null: the normal one, through the camera):
// its screen x across the main view, -1 at the left edge and 1 at the right, clamped to
// [-1, 1]. Without a main view, x across the window.
float MainViewPan(float x, float y, const Tolm::DrawMatrixModifier* modifier);

// The engine's sound manager (category 1); silent while there is none. The game's sound
// host, and that of files read without services.
SpriteFrameSoundHost& EngineSpriteFrameSounds();

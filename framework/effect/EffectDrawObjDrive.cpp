// The draw objects that drive other systems: sound, child effect, force field, interference probe.
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/Log.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/effect/EffectData.h"
#include "framework/effect/EffectDrawObjKinds.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectParticle.h"
#include "framework/effect/ForceField.h"
#include "framework/effect/Texts.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/spriteframe/SpriteFrameHosts.h"

// Sound ---------------------------------------------------------------------

EffectDrawObjSound::~EffectDrawObjSound() {
    // The handle may be empty, since Create links nothing when no sound starts; each later use
    // therefore tests it first.
    if (Tolm::Sound* sound = sound_.Get()) {
        sound->Stop();
    }
    sound_.Unlink();
}

// Without a sound manager, or when the file does not hold the named sound, nothing is linked and
// the particle lives on silently.
void EffectDrawObjSound::Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix*) {
    const auto* data = def_->Data<EffectSoundDef>();
    Tolm::SoundManager* sounds = manager.GetSoundManager();
    const Tolm::SoundFile* sound = file->FindSound(data->sound);
    if (sounds == nullptr || sound == nullptr) {
        return;
    }
    // Looping is taken from the particle definition and the volume from the sound data.
    if (Tolm::Sound* playing = sounds->Play(sound, Tolm::kSoundCategoryEffect, def_->loop, data->vol)) {
        sound_.Link(playing);
    }
}

void EffectDrawObjSound::Update(EffectManager&, const Tolm::Matrix& matrix) {
    Tolm::Sound* sound = sound_.Get();
    // Sounds without the pan flag are never repositioned, however far the particle moves.
    if (sound != nullptr && def_->Data<EffectSoundDef>()->pan) {
        // Particles draw through the camera: the pan follows them on the screen.
        sound->SetPan(MainViewPan(matrix.m20, matrix.m21, nullptr));
    }
}

void EffectDrawObjSound::SetVisible(bool visible) {
    if (Tolm::Sound* sound = sound_.Get()) {
        // Muted, not stopped: the sound stays linked, so showing the effect again can make it
        // heard.
        sound->SetMute(!visible);
    }
}

void EffectDrawObjSound::SetPause(bool pause) {
    Tolm::Sound* sound = sound_.Get();
    // A sound marked noPause ignores both the pause and the later resume.
    if (sound != nullptr && !def_->Data<EffectSoundDef>()->noPause) {
        sound->Pause(pause);
    }
}

void EffectDrawObjSound::SetVolume(float volume) {
    if (Tolm::Sound* sound = sound_.Get()) {
        sound->SetVolume(volume);
    }
}

// Effect --------------------------------------------------------------------

EffectDrawObjEffect::~EffectDrawObjEffect() {
    if (EffectInstance* child = child_.Get()) {
        child->End();
    }
    child_.Unlink();
}

// The child starts at the particle's matrix and is linked only if the manager returned one, so the
// other methods do nothing for a particle whose child was refused.
void EffectDrawObjEffect::Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) {
    const auto* data = def_->Data<EffectChildDef>();
    // Depth counts the levels of nesting: an instance at depth 2 starts its children at 3. A child
    // exactly at kMaxChildDepth is still created; the next level down is not.
    const int depth = owner_->GetOwner()->GetDepth() + 1;
    if (depth > EffectManager::kMaxChildDepth) {
        // A file whose child effects start it again would spawn without end.
        if (!file->WarnedDepth()) {
            // The mark sits on the file, not on this object, so a file logs the message once
            // however many of its particles reach the limit.
            file->SetWarnedDepth();
            Tolm::WriteLog(effecttext::ChildTooDeep, file->GetPath().c_str());
        }
        return;
    }
    if (EffectInstance* child = manager.Create(file->FindEffect(data->effect), *matrix)) {
        // Handed on so that the child's own child effects count from here; without it the limit
        // above would not build up along the chain.
        child->SetDepth(depth);
        child_.Link(child);
    }
}

void EffectDrawObjEffect::Update(EffectManager&, const Tolm::Matrix& matrix) {
    if (EffectInstance* child = child_.Get()) {
        // The child does not share the particle's transform by itself; this call on each update is
        // what makes it follow.
        child->SetMatrix(matrix);
    }
}

// Kill and End are forwarded as separate requests, so the child itself decides how each one
// finishes it.
void EffectDrawObjEffect::Kill() {
    if (EffectInstance* child = child_.Get()) {
        child->Kill();
    }
}

void EffectDrawObjEffect::End() {
    if (EffectInstance* child = child_.Get()) {
        child->End();
    }
}

void EffectDrawObjEffect::SetVisible(bool visible) {
    if (EffectInstance* child = child_.Get()) {
        child->SetVisible(visible);
    }
}

void EffectDrawObjEffect::SetPause(bool pause) {
    if (EffectInstance* child = child_.Get()) {
        child->SetPause(pause);
    }
}

void EffectDrawObjEffect::SetColor(Tolm::Color color) {
    if (EffectInstance* child = child_.Get()) {
        child->SetColor(color);
    }
}

// Force ---------------------------------------------------------------------

EffectDrawObjForce::~EffectDrawObjForce() {
    if (ForceField* field = field_.Get()) {
        field->SetDead();
    }
}

void EffectDrawObjForce::Create(EffectManager& manager, const EffectFile*, const Tolm::Matrix* matrix) {
    ForceField* field = manager.AddForceField();
    // Set here as well as in Update, so the field has its power, range and place before the
    // particle's first update.
    field->Set(*def_->Data<EffectForceDef>(), *matrix);
    field_.Link(field);
}

void EffectDrawObjForce::Update(EffectManager&, const Tolm::Matrix& matrix) {
    if (ForceField* field = field_.Get()) {
        // The definition's values do not change between calls; only the matrix moves the field
        // along.
        field->Set(*def_->Data<EffectForceDef>(), matrix);
    }
}

// Interfere -----------------------------------------------------------------

void EffectDrawObjInterfere::Create(EffectManager&, const EffectFile*, const Tolm::Matrix*) {
    const auto* data = def_->Data<EffectInterfereDef>();
    // A positive length probes along a line, anything else at a point: length 20 with radius 4
    // gives a line of radius 4, length 0 a point of radius 4.
    if (data->length > 0.0f) {
        shape_ = std::make_unique<CollideShapeLine>(data->length, data->radius);
    } else {
        shape_ = std::make_unique<CollideShapePoint>(data->radius);
    }
    // shape_ keeps the ownership and the handle gets the bare pointer, so the shape must stay in
    // place as long as queries are made.
    handle_.SetShape(shape_.get());
    // One bit per collision group: only ground and map objects are asked for.
    handle_.SetGroupMask((1 << kCollideGroupGround) | (1 << kCollideGroupMapObject));
    handle_.SetFlags(kCollideContact | kCollideNormal);
    counter_ = 0;
}

void EffectDrawObjInterfere::Update(EffectManager& manager, const Tolm::Matrix& matrix) {
    const auto* data = def_->Data<EffectInterfereDef>();
    // The count starts at 0, so interval 3 probes on updates 3, 6 and 9, while an interval of 0 or
    // 1 probes on every update.
    if (++counter_ < data->interval) {
        return;
    }
    counter_ = 0;
    // Set just before each query, so the probe is made where the particle is now and not where it
    // was at the last one.
    handle_.SetTransform(&matrix);
    CollideResult result;
    // The hit list is tested as well as the return value, because front() on an empty list is
    // undefined.
    if (!handle_.Query(&result) || result.hits.empty()) {
        return;
    }
    if (InterfereManager* interfere = manager.GetInterfereManager()) {
        // One probe reports one contact; further hits in the list are dropped.
        interfere->Hit(result.hits.front(), data->interfere, Tolm::NameKey());
    }
}

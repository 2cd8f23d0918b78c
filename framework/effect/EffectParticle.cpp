// EffectParticle: ageing, the time-key channels, colour, and the calls on its mover and draw object.
#include "framework/effect/EffectParticle.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "engine/graphics/DrawList.h"
#include "framework/effect/EffectDrawObjSprite.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectMoveVelocityStep.h"
#include "framework/effect/EffectParticlePool.h"

namespace {

constexpr size_t Rounded(size_t size) {
    return EffectParticlePool::RoundUp(size, EffectParticlePool::kAlign);
}

// The parts follow the particle in its slot.
constexpr size_t kPartsOffset = Rounded(sizeof(EffectParticle));

// The walks run front to back over the slots: each fetches the slot this many particles ahead,
// so memory is already on its way when the particle's turn comes.
constexpr size_t kFetchAhead = 8;
// Bytes of a slot the update reads (particle and mover: three lines), and drawing a sprite particle (six:
// up to the sprite's vertices).
constexpr size_t kUpdateBytes = 192;
constexpr size_t kDrawBytes = 384;

template <size_t Bytes>
void Fetch(const EffectParticle* particle) {
    const char* at = reinterpret_cast<const char*>(particle);
#pragma GCC unroll 8
    for (size_t offset = 0; offset < Bytes; offset += 64) {
        __builtin_prefetch(at + offset);
    }
}

}  // namespace

EffectParticle::EffectParticle(EffectInstance* owner, const ParticleDef* def)
    : def_(def), owner_(owner), color_(def->color) {}

EffectParticle::EffectParticle(EffectInstance* owner, const ParticleDef* def, size_t slotSize)
    : def_(def), owner_(owner), slotSize_(static_cast<uint32_t>(slotSize)), color_(def->color) {}

EffectParticle::~EffectParticle() {
    DestroyParts();
}

namespace {

// The slot bytes for parts of these rounded sizes.
size_t SlotBytes(size_t moveBytes, size_t drawBytes, bool keys) {
    const size_t parts = moveBytes + drawBytes + (keys ? Rounded(sizeof(EffectParticleTimeKey)) : 0);
    return EffectParticlePool::RoundUp(kPartsOffset + parts, EffectParticlePool::kLine);
}

}  // namespace

size_t EffectParticle::SlotSize(const ParticleDef* def, int moveKind) {
    return SlotBytes(Rounded(EffectMoveSize(moveKind)), Rounded(EffectDrawObjSize(def)), def->hasKeys);
}

void EffectParticle::DestroyParts() {
    if (partsInSlot_) {
        if (keys_ != nullptr) {
            std::destroy_at(keys_);
        }
        if (move_ != nullptr) {
            std::destroy_at(move_);
        }
        if (draw_ != nullptr) {
            std::destroy_at(draw_);
        }
    } else {
        delete keys_;
        delete move_;
        delete draw_;
    }
    keys_ = nullptr;
    move_ = nullptr;
    draw_ = nullptr;
}

void EffectParticle::Init(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* instanceMatrix,
                          const AppearDef* emitter) {
    color_ = def_->color;
    alpha_ = 255;
    age_ = 0;
    remain_ = 0;
    finished_ = false;
    emitter_ = emitter;
    DestroyParts();
    const int moveKind = emitter->moveKind;
    // The part sizes once: each takes a walk through the kinds.
    const size_t moveBytes = Rounded(EffectMoveSize(moveKind));
    const size_t drawBytes = Rounded(EffectDrawObjSize(def_));
    partsInSlot_ = slotSize_ >= SlotBytes(moveBytes, drawBytes, def_->hasKeys);
    // Each part at its place in the slot, or on the heap.
    std::byte* at = partsInSlot_ ? reinterpret_cast<std::byte*>(this) + kPartsOffset : nullptr;
    if (at != nullptr) {
        move_ = MakeEffectMoveAt(at, moveKind, this);
        at += moveBytes;
    } else {
        move_ = MakeEffectMove(moveKind, this).release();
    }
    velocity_ = moveKind == EFFECT_MOVE_VELOCITY;
    drawUpdates_ = false;
    sprite_ = false;
    move_->Init(manager, instanceMatrix, *emitter);
    if (at != nullptr) {
        draw_ = MakeEffectDrawObjAt(at, def_, this);
        at += drawBytes;
    } else {
        draw_ = MakeEffectDrawObj(def_, this).release();
    }
    if (draw_ != nullptr) {
        draw_->Create(manager, file, move_->MatrixPointer());
        // Sprites and texts only draw: skipping their empty update saves a walk through memory.
        drawUpdates_ = def_->kind != EFFECT_DRAW_SPRITE && def_->kind != EFFECT_DRAW_FONT;
        sprite_ = def_->kind == EFFECT_DRAW_SPRITE;
    }
    if (def_->hasKeys) {
        keys_ = at != nullptr ? new (at) EffectParticleTimeKey(this) : new EffectParticleTimeKey(this);
    }
    RefreshPlain();
    UpdateColor();
}

// Inline: the update walk runs it for every particle.
[[gnu::always_inline]] inline void EffectParticle::Advance(EffectManager& manager) {
    if (finished_) {
        return;
    }
    const bool paused = owner_->IsPaused();
    // The common particle: the same steps as below, without the tests that cannot pass for it.
    if (plain_ && !paused) {
        if (age_ >= endAge_) {
            ReachEnd();
        }
        static_cast<EffectMoveVelocity*>(move_)->Step(manager);
        ++age_;
        CountDownRemain();
        return;
    }
    if (!paused) {
        if (def_->end > 0 && age_ >= def_->end) {
            ReachEnd();
        }
        if (keys_ != nullptr) {
            keys_->Update(age_);
        }
        if (!updateEnabled_) {
            ++age_;
            CountDownRemain();
            return;
        }
        if (velocity_) {
            static_cast<EffectMoveVelocity*>(move_)->Step(manager);
        } else {
            move_->Update(manager);
        }
    }
    if (updateEnabled_ && drawUpdates_) {
        draw_->Update(manager, move_->GetMatrix());
    }
    if (!paused) {
        ++age_;
        CountDownRemain();
    }
}

void EffectParticle::ReachEnd() {
    // The plain walk comes here for any age from its limit on: only a finite life ends.
    if (!(def_->end > 0 && age_ >= def_->end)) {
        return;
    }
    if (def_->loop) {
        age_ = 0;
        if (keys_ != nullptr) {
            keys_->Reset();
        }
    } else {
        finished_ = true;
        owner_->NoteParticleFinished();
    }
}

void EffectParticle::RefreshPlain() {
    plain_ = velocity_ && keys_ == nullptr && !drawUpdates_ && updateEnabled_;
    endAge_ = def_->end > 0 ? def_->end : std::numeric_limits<int>::max();
}

void EffectParticle::Update(EffectManager& manager) {
    Advance(manager);
}

void EffectParticle::UpdateEach(const std::vector<EffectParticle*>& particles, EffectManager& manager) {
    // Only emission adds particles and only the sweep after the walk takes them out: the list holds still.
    EffectParticle* const* p = particles.data();
    const size_t n = particles.size();
    size_t i = 0;
    for (; i + kFetchAhead < n; ++i) {
        Fetch<kUpdateBytes>(p[i + kFetchAhead]);
        p[i]->Advance(manager);
    }
    for (; i < n; ++i) {
        p[i]->Advance(manager);
    }
}

bool EffectParticle::IsShown() const {
    return !finished_ && (!def_->IsEndless() || !owner_->IsStopping() || remain_ > 0);
}

[[gnu::always_inline]] inline void EffectParticle::DrawVisible(bool stopping, Tolm::DrawList* list) {
    // The instance-wide test first: it spares reading the definition while the instance runs.
    if (finished_ || (stopping && def_->IsEndless() && remain_ <= 0)) {
        return;
    }
    // A sprite particle always has its draw object.
    if (sprite_) {
        static_cast<EffectDrawObjSprite*>(draw_)->DrawVisible(list, move_->GetMatrix());
    } else if (draw_ != nullptr) {
        draw_->Draw();
    }
}

void EffectParticle::DrawVisible(bool stopping) {
    DrawVisible(stopping, Tolm::DrawList::Running());
}

[[gnu::flatten]] void EffectParticle::DrawEach(const std::vector<EffectParticle*>& particles, bool stopping) {
    Tolm::DrawList* list = Tolm::DrawList::Running();
    EffectParticle* const* p = particles.data();
    const size_t n = particles.size();
    size_t i = 0;
    for (; i + kFetchAhead < n; ++i) {
        Fetch<kDrawBytes>(p[i + kFetchAhead]);
        p[i]->DrawVisible(stopping, list);
    }
    for (; i < n; ++i) {
        p[i]->DrawVisible(stopping, list);
    }
}

void EffectParticle::Kill() {
    if (draw_ != nullptr) {
        draw_->Kill();
    }
    finished_ = true;
    // A particle made alone (a mover under test) has no instance to tell.
    if (owner_ != nullptr) {
        owner_->NoteParticleFinished();
    }
}

void EffectParticle::End() {
    if (draw_ != nullptr) {
        draw_->End();
    }
    remain_ = def_->remain;
}

void EffectParticle::UpdateColor() {
    if (draw_ == nullptr) {
        return;
    }
    // A white instance at full alpha passes the particle colour through: every channel x 255 / 255.
    if (alpha_ == 255 && owner_->GetColor() == Tolm::kColorWhite) {
        draw_->SetColor(color_);
        return;
    }
    Tolm::Color c = color_;
    c.SetAlpha(std::clamp(color_.Alpha() * alpha_ / 255, 0, 255));
    draw_->SetColor(Tolm::MultiplyColor(owner_->GetColor(), c));
}

int EffectParticle::KeyCount(int channel) const {
    return static_cast<int>(def_->keys[channel].size());
}

const EffectTimeKey& EffectParticle::Key(int channel, int i) const {
    return def_->keys[channel][static_cast<size_t>(i)];
}

namespace {

Tolm::Color ColorOf(const EFFECT_TIME_KEY_PARAM& p) {
    return Tolm::Color::FromRGBA(p.bytes[0], p.bytes[1], p.bytes[2], p.bytes[3]);
}
float Blend(float from, float to, float t) {
    return from + (to - from) * t;
}
int BlendInt(int from, int to, float t) {
    return static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * t);
}

}  // namespace

void EffectParticle::ApplyFix(int channel, const EFFECT_TIME_KEY_PARAM& value) {
    switch (channel) {
        case EFFECT_TIME_KEY_COLOR:
            color_ = ColorOf(value);
            UpdateColor();
            break;
        case EFFECT_TIME_KEY_ALPHA:
            alpha_ = value.bytes[0];
            UpdateColor();
            break;
        case EFFECT_TIME_KEY_INDEX:
            if (draw_ != nullptr) {
                draw_->SetIndex(value.SignedByte(0), value.SignedByte(1));
            }
            break;
        case EFFECT_TIME_KEY_UPDATE_ENABLE:
            updateEnabled_ = value.bytes[0] == 1;
            RefreshPlain();
            break;
        case EFFECT_TIME_KEY_VOL:
            if (draw_ != nullptr) {
                draw_->SetVolume(value.x);
            }
            break;
        default:
            move_->SetKeyValue(channel, value.x, value.y);
            break;
    }
}

void EffectParticle::ApplyLerp(int channel, const EFFECT_TIME_KEY_PARAM& from, const EFFECT_TIME_KEY_PARAM& to,
                               float t) {
    switch (channel) {
        case EFFECT_TIME_KEY_COLOR:
            color_ = Tolm::LerpColor(ColorOf(from), ColorOf(to), t);
            UpdateColor();
            break;
        case EFFECT_TIME_KEY_ALPHA:
            alpha_ = std::clamp(BlendInt(from.bytes[0], to.bytes[0], t), 0, 255);
            UpdateColor();
            break;
        case EFFECT_TIME_KEY_INDEX:
            if (draw_ != nullptr) {
                draw_->SetIndex(from.SignedByte(0),
                                static_cast<int8_t>(BlendInt(from.SignedByte(1), to.SignedByte(1), t)));
            }
            break;
        case EFFECT_TIME_KEY_UPDATE_ENABLE:
            break;
        case EFFECT_TIME_KEY_VOL:
            if (draw_ != nullptr) {
                draw_->SetVolume(Blend(from.x, to.x, t));
            }
            break;
        default:
            move_->SetKeyValue(channel, Blend(from.x, to.x, t), Blend(from.y, to.y, t));
            break;
    }
}

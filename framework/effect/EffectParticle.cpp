// EffectParticle: ageing, the time-key channels, colour, and the calls on its mover and draw object.
#include "framework/effect/EffectParticle.h"

#include <algorithm>
#include <cassert>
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

constexpr size_t kPartsOffset = kEffectPartsOffset;

// The slot of a particle without keys whose parts have these sizes.
constexpr size_t SlotBytesFor(size_t moveSize, size_t drawSize) {
    return EffectParticlePool::RoundUp(kPartsOffset + Rounded(moveSize) + Rounded(drawSize), EffectParticlePool::kLine);
}

// The walks run front to back over the slots: each fetches the slot this many particles ahead,
// so memory is already on its way when the particle's turn comes.
constexpr size_t kFetchAhead = 8;
// Halfway there, a particle's slot has come in: its mover then says which sine entries it will read.
constexpr size_t kTurnAhead = kFetchAhead / 2;
constexpr size_t kUpdateBytes = kEffectUpdateFetchBytes;
constexpr size_t kDrawBytes = kEffectDrawFetchBytes;
static_assert(kUpdateBytes % EffectParticlePool::kLine == 0 && kDrawBytes % EffectParticlePool::kLine == 0);
// A sprite particle's draw reads its slot up to the end of the sprite's vertices: the mover comes
// first, then the draw object (Init's order).
static_assert(kPartsOffset + Rounded(sizeof(EffectMoveVelocity)) + EffectDrawObjSprite::DrawReadEnd() <= kDrawBytes,
              "drawing a sprite particle reads past what DrawEach fetches");
// A shot's still sprite particle reads its slot's first two lines and the line of its sprite's
// draw-item fields: what EffectInstance::FetchWalk asks for.
constexpr size_t kStillSpriteAt = kPartsOffset + Rounded(sizeof(EffectMoveDefault));
static_assert(SlotBytesFor(sizeof(EffectMoveDefault), sizeof(EffectDrawObjSprite)) ==
              EffectInstance::kStillSpriteSlotBytes);
static_assert(sizeof(EffectParticle) <= 2 * EffectParticlePool::kLine);
static_assert((kStillSpriteAt + EffectDrawObjSprite::QueueReadBegin()) / EffectParticlePool::kLine *
                          EffectParticlePool::kLine ==
                      EffectInstance::kStillSpriteQueueLine &&
                  kStillSpriteAt + EffectDrawObjSprite::QueueReadEnd() <=
                      EffectInstance::kStillSpriteQueueLine + EffectParticlePool::kLine,
              "a still sprite particle queues from a line EffectInstance::FetchWalk does not ask for");
static_assert(2 * EffectInstance::kStillSpriteSlotBytes <= EffectInstance::kFirstSlotBytes);
static_assert(alignof(EffectParticle) <= EffectParticlePool::kLine);
static_assert(alignof(EffectParticleTimeKey) <= EffectParticlePool::kAlign);

template <size_t Bytes>
[[gnu::always_inline]] inline void Fetch(const EffectParticle* particle) {
    const char* at = reinterpret_cast<const char*>(particle);
#pragma GCC unroll 8
    for (size_t offset = 0; offset < Bytes; offset += 64) {
        __builtin_prefetch(at + offset);
    }
}

}  // namespace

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
    if (keys_ != nullptr) {
        std::destroy_at(keys_);
    }
    if (move_ != nullptr) {
        std::destroy_at(move_);
    }
    if (draw_ != nullptr) {
        std::destroy_at(draw_);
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
    // The instance sized the slot for this definition and mover kind.
    assert(slotSize_ >= SlotBytes(moveBytes, drawBytes, def_->hasKeys));
    std::byte* at = reinterpret_cast<std::byte*>(this) + kPartsOffset;
    move_ = MakeEffectMoveAt(at, moveKind, this);
    at += moveBytes;
    velocity_ = moveKind == EFFECT_MOVE_VELOCITY;
    still_ = EffectMoveIsStill(moveKind) && !def_->hasKeys;
    placed_ = false;
    drawUpdates_ = false;
    sprite_ = false;
    move_->Init(manager, instanceMatrix, *emitter);
    draw_ = MakeEffectDrawObjAt(at, def_, this);
    at += drawBytes;
    if (draw_ != nullptr) {
        draw_->Create(manager, file, move_->MatrixPointer());
        // Sprites and texts only draw: skipping their empty update saves a walk through memory.
        drawUpdates_ = def_->kind != EFFECT_DRAW_SPRITE && def_->kind != EFFECT_DRAW_FONT;
        sprite_ = def_->kind == EFFECT_DRAW_SPRITE;
    }
    if (def_->hasKeys) {
        keys_ = new (at) EffectParticleTimeKey(this);
    }
    endAge_ = def_->end > 0 ? def_->end : std::numeric_limits<int>::max();
    plain_ = velocity_ && sprite_ && keys_ == nullptr && static_cast<const EffectMoveVelocity*>(move_)->IsPlain();
    UpdateColor();
}

// Inline: the update walk runs it for every particle. The common particle (Velocity mover, no keys,
// a sprite, updating) passes each test below with flags that sit in the slot's first line.
[[gnu::always_inline]] inline void EffectParticle::Advance(EffectManager& manager) {
    if (finished_) {
        return;
    }
    if (owner_->IsPaused()) {
        // A paused particle keeps its age and place; its draw object still runs.
        if (updateEnabled_ && drawUpdates_) {
            draw_->Update(manager, move_->GetMatrix());
        }
        return;
    }
    if (age_ >= endAge_) {
        ReachEnd();
    }
    if (keys_ != nullptr) {
        keys_->Update(age_);
    }
    // A key may have just turned updating off: nothing moves this frame then.
    if (updateEnabled_) {
        if (velocity_) {
            static_cast<EffectMoveVelocity*>(move_)->Step(manager);
        } else if (!still_) {
            move_->Update(manager);
        }
        if (drawUpdates_) {
            draw_->Update(manager, move_->GetMatrix());
        }
    }
    ++age_;
    CountDownRemain();
}

void EffectParticle::ReachEnd() {
    // Only a finite life ends (endAge_ is the largest int for an endless one).
    if (def_->end <= 0) {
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

void EffectParticle::Update(EffectManager& manager) {
    Advance(manager);
}

void EffectParticle::UpdateEach(EffectParticle* const* p, size_t n, EffectManager& manager) {
    // Only emission adds particles and only the sweep after the walk takes them out: the list holds still.
    size_t i = 0;
    for (; i + kFetchAhead < n; ++i) {
        Fetch<kUpdateBytes>(p[i + kFetchAhead]);
        p[i + kTurnAhead]->FetchTurn();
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
        auto* sprite = static_cast<EffectDrawObjSprite*>(draw_);
        if (!still_) {
            sprite->DrawVisible(list, move_->GetMatrix());
            return;
        }
        // Placing again would write the same corners: the matrix and the size hold since.
        if (!placed_) {
            sprite->Place(move_->GetMatrix());
            placed_ = true;
        }
        sprite->Queue(list);
    } else if (draw_ != nullptr) {
        draw_->Draw();
    }
}

void EffectParticle::DrawVisible(bool stopping) {
    DrawVisible(stopping, Tolm::DrawList::Running());
}

[[gnu::always_inline]] inline void EffectParticle::AdvanceDrawPlain(EffectManager& manager, const ForceField* sole,
                                                                    bool stopping, Tolm::DrawList* list) {
    // Advance: no keys, updating on, a Velocity mover, a draw object that does not update.
    if (age_ >= endAge_) {
        ReachEnd();
    }
    const Tolm::Matrix m = static_cast<EffectMoveVelocity*>(move_)->StepPlain(manager, sole);
    ++age_;
    CountDownRemain();
    // DrawVisible: a sprite that moves.
    if (finished_ || (stopping && def_->IsEndless() && remain_ <= 0)) {
        return;
    }
    static_cast<EffectDrawObjSprite*>(draw_)->DrawVisible(list, m);
}

[[gnu::flatten]] void EffectParticle::DrawEach(EffectParticle* const* p, size_t n, bool stopping) {
    Tolm::DrawList* list = Tolm::DrawList::Running();
    size_t i = 0;
    for (; i + kFetchAhead < n; ++i) {
        Fetch<kDrawBytes>(p[i + kFetchAhead]);
        p[i]->DrawVisible(stopping, list);
    }
    for (; i < n; ++i) {
        p[i]->DrawVisible(stopping, list);
    }
}

[[gnu::always_inline]] inline void EffectParticle::AdvanceDrawStill(bool stopping, Tolm::DrawList* list) {
    if (age_ >= endAge_) {
        ReachEnd();
    }
    ++age_;
    CountDownRemain();
    if (finished_ || (stopping && def_->IsEndless() && remain_ <= 0)) {
        return;
    }
    auto* sprite = static_cast<EffectDrawObjSprite*>(draw_);
    if (!placed_) {
        sprite->Place(move_->GetMatrix());
        placed_ = true;
    }
    sprite->Queue(list);
}

[[gnu::flatten, gnu::noinline]] void EffectParticle::AdvanceDraw(EffectManager& manager, bool stopping,
                                                                 Tolm::DrawList* list) {
    Advance(manager);
    DrawVisible(stopping, list);
}

// A function of its own, not inlined into the walk: alone, its loop keeps its constants and pairs in
// registers, which the walk's many other paths would take.
template <class Add>
[[gnu::flatten, gnu::noinline]] size_t EffectParticle::AdvanceDrawPlainRun(EffectParticle* const* p, size_t i, size_t n,
                                                                           EffectManager& manager,
                                                                           const ForceField* sole, bool stopping,
                                                                           Add add) {
#if defined(__SSE2__)
    EffectMoveVelocity::PlainDrift drift(manager, sole);
    for (; i < n; ++i) {
        if (i + kFetchAhead < n) {
            Fetch<kDrawBytes>(p[i + kFetchAhead]);
        }
        EffectParticle* q = p[i];
        if (!q->plain_ || q->finished_) {
            break;
        }
        // Only ReachEnd finishes a plain particle here.
        bool shown = true;
        if (q->age_ >= q->endAge_) {
            q->ReachEnd();
            shown = !q->finished_;
        }
        const EffectMoveVelocity::PlainRows rows =
            static_cast<EffectMoveVelocity*>(q->move_)->StepPlainRows(manager, drift);
        ++q->age_;
        q->CountDownRemain();
        if (!shown || (stopping && q->def_->IsEndless() && q->remain_ <= 0)) {
            continue;
        }
        auto* sprite = static_cast<EffectDrawObjSprite*>(q->draw_);
        sprite->PlaceRows(rows.row0, rows.row1, rows.at);
        add(sprite->Item());
    }
#else
    Tolm::DrawList* list = Tolm::DrawList::Running();
    for (; i < n; ++i) {
        if (i + kFetchAhead < n) {
            Fetch<kDrawBytes>(p[i + kFetchAhead]);
        }
        EffectParticle* q = p[i];
        if (!q->plain_ || q->finished_) {
            break;
        }
        q->AdvanceDrawPlain(manager, sole, stopping, list);
    }
    static_cast<void>(add);
#endif
    return i;
}

[[gnu::flatten]] void EffectParticle::UpdateDrawEach(EffectParticle* const* p, size_t n, EffectManager& manager,
                                                     bool stopping) {
    // As UpdateEach: only emission adds and only the sweep after the walk takes out. The draw fetch
    // covers what the update reads too. Nothing a particle does pauses its own instance, so the walk
    // asks once; runs of plain particles go the short way, queued as one batch when long enough that
    // making room once pays.
    constexpr size_t kBatchFrom = 16;
    Tolm::DrawList* list = Tolm::DrawList::Running();
    const ForceField* sole = manager.SoleForceField();
    const bool paused = n > 0 && p[0]->owner_->IsPaused();
    size_t i = 0;
    while (i < n) {
        EffectParticle* q = p[i];
        if (!paused && q->plain_ && !q->finished_) {
            if (list != nullptr && n - i >= kBatchFrom) {
                Tolm::DrawList::Batch batch(*list, n - i);
                i = AdvanceDrawPlainRun(p, i, n, manager, sole, stopping,
                                        [&batch](Tolm::DrawItem* item) { batch.Add(item); });
            } else {
                i = AdvanceDrawPlainRun(p, i, n, manager, sole, stopping, [list](Tolm::DrawItem* item) {
                    if (list != nullptr) {
                        list->Add(item);
                    }
                });
            }
            continue;
        }
        if (i + kFetchAhead < n) {
            Fetch<kDrawBytes>(p[i + kFetchAhead]);
        }
        if (!paused && q->still_ && q->sprite_ && !q->finished_) {
            q->AdvanceDrawStill(stopping, list);
        } else {
            q->AdvanceDraw(manager, stopping, list);
        }
        ++i;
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

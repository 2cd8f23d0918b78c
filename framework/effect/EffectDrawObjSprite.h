// The picture draw objects: a textured piece, a text, and a nested sprite frame.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/font/FontSprite.h"
#include "engine/graphics/DrawList.h"
#include "engine/sprite/RectSprite.h"
#include "framework/effect/EffectDrawObj.h"
#include "framework/spriteframe/SpriteFrame.h"

// A piece rectangle anchored at the definition's Center.
class EffectDrawObjSprite final : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    void Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) override;
    void Update(EffectManager&, const Tolm::Matrix&) override {}
    void Draw() override;
    // Draw once the instance is known to be visible, into the frame's draw list fetched once by a walk
    // over many particles (null: not queued); matrix: the particle's.
    [[gnu::always_inline]] void DrawVisible(Tolm::DrawList* list, const Tolm::Matrix& p) {
        Place(p);
        Queue(list);
    }
    // DrawVisible's two halves: the corners placed by the particle's matrix, and the queueing. A
    // particle that never moves places once and then only queues: the corners stay as placed.
    [[gnu::always_inline]] void Place(const Tolm::Matrix& p) {
        // translation(-center) x the particle's matrix, written out: the same values.
        Tolm::Matrix m;
        m.m00 = p.m00;
        m.m01 = p.m01;
        m.m10 = p.m10;
        m.m11 = p.m11;
        m.m20 = shift_.x * p.m00 + shift_.y * p.m10 + p.m20;
        m.m21 = shift_.x * p.m01 + shift_.y * p.m11 + p.m21;
        sprite_.PlaceMatrix(m, size_.x, size_.y);
    }
#if defined(__SSE2__)
    // Place by a plain Velocity step's rows (EffectMoveVelocity::PlainRows): Place's products and sums
    // in the same order, lane by lane.
    [[gnu::always_inline]] void PlaceRows(__m128 row0, __m128 row1, __m128 at) {
        // size_ then shift_: (w, h, -cx, -cy) in one load.
        const __m128 sizeShift = _mm_loadu_ps(&size_.x);
        const __m128 sx = _mm_shuffle_ps(sizeShift, sizeShift, _MM_SHUFFLE(2, 2, 2, 2));
        const __m128 sy = _mm_shuffle_ps(sizeShift, sizeShift, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128 row2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(sx, row0), _mm_mul_ps(sy, row1)), at);
        const __m128 xs =
            _mm_movelh_ps(_mm_setzero_ps(), _mm_shuffle_ps(sizeShift, sizeShift, _MM_SHUFFLE(0, 0, 0, 0)));
        sprite_.PlaceRows(row0, row1, row2, xs, _mm_shuffle_ps(sizeShift, sizeShift, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    Tolm::DrawItem* Item() {
        return &sprite_;
    }
#endif
    [[gnu::always_inline]] void Queue(Tolm::DrawList* list) {
        if (list != nullptr) {
            list->Add(&sprite_);
        }
    }
    void SetColor(Tolm::Color color) override;
    void SetIndex(int8_t id, int8_t index) override;

    const Tolm::RectSprite& GetSprite() const {
        return sprite_;
    }

    // How far into the object DrawVisible reads: up to the end of the sprite's vertices.
    static constexpr size_t DrawReadEnd();
    // Where in the object Queue reads and writes: the sprite's draw-item fields.
    static constexpr size_t QueueReadBegin();
    static constexpr size_t QueueReadEnd();

private:
    // The sprite's size kept here too: drawing then reads its slot up to the vertices and no further.
    void TakeSize() {
        size_ = {sprite_.GetWidth(), sprite_.GetHeight()};
    }

    // Ahead of the sprite, so drawing reads them with the sprite.
    Tolm::Vec2 size_;
    Tolm::Vec2 shift_;  // -Center, negated once: the same value every draw would make
    Tolm::RectSprite sprite_;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t EffectDrawObjSprite::DrawReadEnd() {
    return offsetof(EffectDrawObjSprite, sprite_) + Tolm::RectSprite::VerticesEnd();
}
constexpr size_t EffectDrawObjSprite::QueueReadBegin() {
    return offsetof(EffectDrawObjSprite, sprite_) + offsetof(Tolm::DrawItem, phase);
}
constexpr size_t EffectDrawObjSprite::QueueReadEnd() {
    return offsetof(EffectDrawObjSprite, sprite_) + sizeof(Tolm::DrawItem);
}
#pragma GCC diagnostic pop

// A text laid out once; it follows the particle when drawn.
class EffectDrawObjFont final : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    void Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) override;
    void Update(EffectManager&, const Tolm::Matrix&) override {}
    void Draw() override;
    void SetColor(Tolm::Color color) override;

    // Null when the font was not found.
    const Tolm::FontSprite* GetSprite() const { return sprite_.get(); }

private:
    std::unique_ptr<Tolm::FontSprite> sprite_;
    const Tolm::Matrix* matrix_ = nullptr;
};

// A sprite frame playing the definition's anime at the particle.
class EffectDrawObjSpriteFrame final : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    // A file that is not found leaves the sprite frame empty: it shows nothing.
    void Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) override;
    void Update(EffectManager& manager, const Tolm::Matrix& matrix) override;
    void Draw() override;
    void SetVisible(bool visible) override;
    void SetPause(bool pause) override;
    void SetColor(Tolm::Color color) override;

    const SpriteFrame& GetSpriteFrame() const { return frame_; }

private:
    SpriteFrame frame_;
};

// The line draw objects: a trail behind the particle, and a line of points that fly off on their own.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/sprite/LineSprite.h"
#include "framework/effect/EffectDrawObj.h"
#include "framework/effect/EffectTimeKey.h"

struct EffectLineDef;
struct EffectMoveLineDef;
class EffectDrawObjMoveLine;

class EffectDrawObjLine : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    void Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) override;
    // One trail step every Interval frames; point 0 follows the particle every frame.
    void Update(EffectManager& manager, const Tolm::Matrix& matrix) override;
    void Draw() override;
    void SetColor(Tolm::Color color) override;
    // Segment id takes piece rectangle index.
    void SetIndex(int8_t id, int8_t index) override;

    const std::vector<Tolm::Vec2>& PointsA() const { return a_; }
    const std::vector<Tolm::Vec2>& PointsB() const { return b_; }
    const Tolm::LineSprite& GetSprite() const { return *sprite_; }

protected:
    const EffectLineDef& Line() const;
    // The TIP edge point beside p: along the matrix's y axis at the line's width.
    Tolm::Vec2 TipOf(const Tolm::Matrix& m) const;

    std::unique_ptr<Tolm::LineSprite> sprite_;
    std::vector<Tolm::Vec2> a_;
    std::vector<Tolm::Vec2> b_;
    int counter_ = 0;
};

// One point of a moving line: it leaves the particle and flies on with its own keys.
class EffectMoveLinePoint final : public EffectMoveLineTimeKey::Owner {
public:
    EffectMoveLinePoint(const EffectMoveLineDef* block, EffectDrawObjMoveLine* owner);

    void Init(EffectManager& manager, const Tolm::Matrix& matrix);
    void Update(EffectManager& manager);

    int KeyCount(int channel) const override;
    const EffectTimeKey& Key(int channel, int i) const override;
    void ApplyLerp(int channel, const EFFECT_TIME_KEY_PARAM& from, const EFFECT_TIME_KEY_PARAM& to, float t) override;
    void ApplyFix(int channel, const EFFECT_TIME_KEY_PARAM& value) override;

    Tolm::Vec2 GetPosition() const { return position_; }
    // A TIP line's other edge rides along at the offset it had when the point left.
    void SetEdgeOffset(Tolm::Vec2 offset) { edgeOffset_ = offset; }
    Tolm::Vec2 GetEdge() const { return position_ + edgeOffset_; }
    Tolm::Vec2 GetVelocity() const { return velocity_; }
    Tolm::Color GetColor() const { return color_; }
    int GetAlpha() const { return alpha_; }

private:
    const EffectMoveLineDef* block_;
    EffectDrawObjMoveLine* owner_;
    EffectMoveLineTimeKey keys_;
    int age_ = 0;
    Tolm::Vec2 position_;
    Tolm::Vec2 velocity_;
    Tolm::Vec2 edgeOffset_;
    Tolm::Color color_ = Tolm::kColorWhite;
    int alpha_ = 255;
};

class EffectDrawObjMoveLine final : public EffectDrawObjLine {
public:
    using EffectDrawObjLine::EffectDrawObjLine;
    ~EffectDrawObjMoveLine() override;
    // New points until the effect is ended; every point moves on.
    void Update(EffectManager& manager, const Tolm::Matrix& matrix) override;
    void SetColor(Tolm::Color color) override;

    size_t PointCount() const { return points_.size(); }
    // Newest first.
    const EffectMoveLinePoint& GetPoint(size_t i) const { return *points_[i]; }
    // A point's colour or alpha changed: the particle pushes its colours again.
    void PointColorChanged();

private:
    std::deque<std::unique_ptr<EffectMoveLinePoint>> points_;
    Tolm::Color color_ = Tolm::kColorWhite;
};

// Line trails and moving lines, and the moving points with their own time keys.
#include "framework/effect/EffectDrawObjLine.h"

#include <algorithm>

#include "engine/math/Angle.h"
#include "engine/sprite/Piece.h"
#include "framework/effect/EffectData.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectMove.h"
#include "framework/effect/EffectParticle.h"

// Line ----------------------------------------------------------------------

const EffectLineDef& EffectDrawObjLine::Line() const {
    // Dereferenced without a test, which holds because no draw object is built for a definition
    // without data. Both line kinds must therefore store an EffectLineDef.
    return *def_->Data<EffectLineDef>();
}

// The tip lies one sprite width along the matrix's second axis, so rotation and scale carry over.
// With translation (100, 50), axis (0, 1) and width 16 it is (100, 66).
Tolm::Vec2 EffectDrawObjLine::TipOf(const Tolm::Matrix& m) const {
    return m.GetTranslation() + Tolm::Vec2{m.m10, m.m11} * sprite_->GetWidth();
}

void EffectDrawObjLine::Create(EffectManager&, const EffectFile* file, const Tolm::Matrix* matrix) {
    const EffectLineDef& line = Line();
    sprite_ = std::make_unique<Tolm::LineSprite>(line.num, line.divide);
    const Tolm::Piece* piece = file->FindPiece(line.piece);
    // A missing piece also means no texture, since the texture's name is read from the piece.
    sprite_->SetPiece(piece, piece != nullptr ? file->FindTexture(piece->GetTextureName()) : nullptr);
    // Width 0 keeps the width the sprite already has. This must come before b_ is filled, because
    // TipOf reads the sprite's width.
    if (line.width != 0.0f) {
        sprite_->SetWidth(line.width);
    }
    sprite_->blendMode = def_->blend;
    // The names cross over here: the definition's phase becomes the sprite's priority, and its
    // target becomes the sprite's phase.
    sprite_->priority = def_->phase;
    sprite_->phase = def_->target;
    sprite_->SetPieceIndices(line.indices.data());
    std::vector<uint32_t> colors(line.colors.size());
    std::transform(line.colors.begin(), line.colors.end(), colors.begin(), [](Tolm::Color c) { return c.argb; });
    sprite_->SetPointColors(colors.data());
    // Every point starts at the birth position, so the trail begins with no length and grows as
    // the particle moves, with no streak from the origin.
    a_.assign(static_cast<size_t>(line.num), matrix->GetTranslation());
    if (line.type == kEffectLineTip) {
        // Filled for the tip type only; from here on a non-empty b_ is what tells the other
        // methods that the line has two edges.
        b_.assign(static_cast<size_t>(line.num), TipOf(*matrix));
    }
    counter_ = 0;
}

void EffectDrawObjLine::Update(EffectManager&, const Tolm::Matrix& matrix) {
    // The history shifts once per interval while the head follows every update. With num 4 and
    // interval 3, the last point trails the particle by at most 9 updates.
    if (++counter_ >= Line().interval) {
        counter_ = 0;
        // Shifts each point one place towards the tail and drops the oldest. The ranges overlap,
        // so a forward copy would spread a_[0] over the whole list. num must be at least 1.
        std::copy_backward(a_.begin(), a_.end() - 1, a_.end());
        if (!b_.empty()) {
            std::copy_backward(b_.begin(), b_.end() - 1, b_.end());
        }
    }
    // Written after the shift, so the previous head has already been saved in a_[1].
    a_[0] = matrix.GetTranslation();
    if (!b_.empty()) {
        b_[0] = TipOf(matrix);
    }
}

void EffectDrawObjLine::Draw() {
    if (!IsShown()) {
        return;
    }
    if (b_.empty()) {
        sprite_->DrawCentre(a_.data());
    } else {
        sprite_->DrawEdges(a_.data(), b_.data());
    }
}

void EffectDrawObjLine::SetColor(Tolm::Color color) {
    const EffectLineDef& line = Line();
    for (size_t i = 0; i < line.colors.size(); ++i) {
        // Multiplied from the definition's colours, not from the sprite's current ones, so
        // repeated calls do not darken the line further.
        sprite_->SetPointColor(static_cast<int>(i), Tolm::MultiplyColor(line.colors[i], color).argb);
    }
}

void EffectDrawObjLine::SetIndex(int8_t id, int8_t index) {
    sprite_->SetSegmentPiece(id, index);
}

// Moving point --------------------------------------------------------------

EffectMoveLinePoint::EffectMoveLinePoint(const EffectMoveLineDef* block, EffectDrawObjMoveLine* owner)
    : block_(block), owner_(owner), keys_(this) {}

// Starts the point at the matrix's position with a random speed and direction. Both come from the
// manager's shared generator, speed first, so swapping the draws would change the motion from the
// same generator state.
void EffectMoveLinePoint::Init(EffectManager& manager, const Tolm::Matrix& matrix) {
    Tolm::XORRand& rand = manager.GetRand();
    const float s = rand.RangeAround(block_->speed.centre, block_->speed.spread);
    const float d = rand.RangeAround(block_->dir.centre, block_->dir.spread);
    position_ = matrix.GetTranslation();
    velocity_ = Tolm::Vec2{0.0f, s}.Rotated(d);
    // A relative direction is turned by the emitting matrix; a fixed one stays as drawn, whatever
    // the particle's rotation.
    if (block_->velDir == kEffectVelDirRel) {
        velocity_ = matrix.TransformVector(velocity_);
    }
    keys_.Reset();
}

// Acceleration comes before the move and deceleration after it. With y velocity 2, gravity 1,
// decel 0.5 and no force, the point moves by 3 and keeps 1.5, then moves by 2.5 and keeps 1.25.
void EffectMoveLinePoint::Update(EffectManager& manager) {
    velocity_.y += block_->gravity;
    velocity_ = velocity_ + manager.ForceAt(position_.x, position_.y) * block_->force;
    position_ = position_ + velocity_;
    // The jitter shifts the position only, turned with the direction of travel, and leaves the
    // velocity alone. With a zero range no random numbers are drawn.
    if (!block_->moveRandom.IsZero()) {
        Tolm::XORRand& rand = manager.GetRand();
        const float ry = rand.RangeAround(0.0f, block_->moveRandom.y);
        const float rx = rand.RangeAround(0.0f, block_->moveRandom.x);
        position_ = position_ + Tolm::Vec2{rx, ry}.Rotated(Tolm::AngleOfVector(velocity_));
    }
    velocity_ = velocity_ * block_->decel;
    // Keys run after the move and before the age advances, so a velocity key changes the motion
    // from the next update on.
    keys_.Update(age_);
    ++age_;
}

int EffectMoveLinePoint::KeyCount(int channel) const {
    return static_cast<int>(block_->keys[channel].size());
}

// Neither index is checked: i must be below KeyCount for the same channel.
const EffectTimeKey& EffectMoveLinePoint::Key(int channel, int i) const {
    return block_->keys[channel][static_cast<size_t>(i)];
}

// Colour and alpha are kept apart, and SetColor of the line multiplies them later. Velocity keys
// act on the current velocity instead of replacing it.
void EffectMoveLinePoint::ApplyFix(int channel, const EFFECT_TIME_KEY_PARAM& value) {
    switch (channel) {
        case EFFECT_MOVE_LINE_TIME_KEY_COLOR:
            color_ = Tolm::Color::FromRGBA(value.bytes[0], value.bytes[1], value.bytes[2], value.bytes[3]);
            owner_->PointColorChanged();
            break;
        case EFFECT_MOVE_LINE_TIME_KEY_ALPHA:
            alpha_ = value.bytes[0];
            owner_->PointColorChanged();
            break;
        case EFFECT_MOVE_LINE_TIME_KEY_INDEX:
            // An index key changes a segment of the whole line through the owner, not this point.
            owner_->SetIndex(value.SignedByte(0), value.SignedByte(1));
            break;
        case EFFECT_MOVE_LINE_TIME_KEY_VELOCITY:
            velocity_ = velocity_ + Tolm::Vec2{value.x, value.y};
            break;
        default:
            velocity_ = ScaledUnit(velocity_, value.x, value.y);
            break;
    }
}

void EffectMoveLinePoint::ApplyLerp(int channel, const EFFECT_TIME_KEY_PARAM& from, const EFFECT_TIME_KEY_PARAM& to,
                                    float t) {
    switch (channel) {
        case EFFECT_MOVE_LINE_TIME_KEY_COLOR:
            color_ = Tolm::LerpColor(Tolm::Color::FromRGBA(from.bytes[0], from.bytes[1], from.bytes[2], from.bytes[3]),
                                     Tolm::Color::FromRGBA(to.bytes[0], to.bytes[1], to.bytes[2], to.bytes[3]), t);
            owner_->PointColorChanged();
            break;
        case EFFECT_MOVE_LINE_TIME_KEY_ALPHA:
            // Going from 200 to 100 at t 0.25 gives 175. The clamp keeps the result within a
            // byte's range even if t leaves 0 to 1.
            alpha_ = std::clamp(static_cast<int>(from.bytes[0] + (to.bytes[0] - from.bytes[0]) * t), 0, 255);
            owner_->PointColorChanged();
            break;
        case EFFECT_MOVE_LINE_TIME_KEY_INDEX:
            // The segment id is taken from the first key unblended, and the index is cut towards
            // zero: 0 to 3 at t 0.5 gives 1.
            owner_->SetIndex(from.SignedByte(0),
                             static_cast<int8_t>(from.SignedByte(1) + (to.SignedByte(1) - from.SignedByte(1)) * t));
            break;
        default: {
            EFFECT_TIME_KEY_PARAM blended;
            blended.x = from.x + (to.x - from.x) * t;
            blended.y = from.y + (to.y - from.y) * t;
            // The blend is applied as a fixed key, so velocity changes add up over calls: from 0
            // to 2 at t 0.5, this call adds 1.
            ApplyFix(channel, blended);
            break;
        }
    }
}

// Moving line ---------------------------------------------------------------

EffectDrawObjMoveLine::~EffectDrawObjMoveLine() = default;

void EffectDrawObjMoveLine::Update(EffectManager& manager, const Tolm::Matrix& matrix) {
    const EffectLineDef& line = Line();
    const size_t before = points_.size();
    // New points come in only while GetRemain() is zero or less. Once it is positive the counter
    // stops too, and the points already out keep moving.
    if (owner_->GetRemain() <= 0 && ++counter_ >= line.interval) {
        counter_ = 0;
        auto point = std::make_unique<EffectMoveLinePoint>(line.moveLine.get(), this);
        point->Init(manager, matrix);
        if (!b_.empty()) {
            // Taken from the matrix at the point's birth, so later turns of the particle do not
            // swing edges already laid down.
            point->SetEdgeOffset(TipOf(matrix) - matrix.GetTranslation());
        }
        // Newest first, matching a_, where index 0 is the head. With num 4, a fifth point pushes
        // out the oldest.
        points_.push_front(std::move(point));
        if (points_.size() > static_cast<size_t>(line.num)) {
            points_.pop_back();
        }
    }
    // Both edge lists of a TIP line follow the points.
    for (size_t j = 0; j < points_.size(); ++j) {
        // A point added above is updated in the same call, so it is already one step from its
        // start when first drawn. The cap at num keeps j inside a_ and b_.
        points_[j]->Update(manager);
        a_[j] = points_[j]->GetPosition();
        if (!b_.empty()) {
            b_[j] = points_[j]->GetEdge();
        }
    }
    if (!points_.empty()) {
        const auto out = static_cast<std::ptrdiff_t>(points_.size());
        // Unused slots collapse onto the oldest point, so their segments have no length: with num
        // 4 and two points out, slots 2 and 3 take the position of point 1.
        std::fill(a_.begin() + out, a_.end(), points_.back()->GetPosition());
        if (!b_.empty()) {
            std::fill(b_.begin() + out, b_.end(), points_.back()->GetEdge());
        }
    }
    // Points that came in are coloured at once; until then they are transparent.
    if (points_.size() != before) {
        owner_->UpdateColor();
    }
}

void EffectDrawObjMoveLine::PointColorChanged() {
    // The point's colour is only one factor of the result, so the particle is asked to work out
    // its colour again.
    owner_->UpdateColor();
}

void EffectDrawObjMoveLine::SetColor(Tolm::Color color) {
    color_ = color;
    const EffectLineDef& line = Line();
    // All num slots are written on each call, so a slot without a point is set transparent instead
    // of keeping an earlier colour.
    for (size_t i = 0; i < static_cast<size_t>(line.num); ++i) {
        Tolm::Color p;  // transparent black past the points out so far
        if (i < points_.size()) {
            p = points_[i]->GetColor();
            // The colour's own alpha and the alpha channel multiply: 128 and 128 give 128 * 128 /
            // 255, which is 64.
            p.SetAlpha(p.Alpha() * points_[i]->GetAlpha() / 255);
        }
        Tolm::Color c = Tolm::MultiplyColor(Tolm::MultiplyColor(line.colors[i], p), color);
        sprite_->SetPointColor(static_cast<int>(i), c.argb);
    }
}

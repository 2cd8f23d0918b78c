// PlayerRadar: rays and blips, the display's mapping both ways, the replay track and drawing.
#include "world/player/PlayerRadar.h"

#include <cmath>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/View.h"
#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"
#include "engine/sprite/RectSprite.h"
#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuSprite.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/core/World.h"
#include "world/core/WorldPause.h"
#include "world/equip/ParamChain.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/mission/MissionRecords.h"
#include "world/player/Player.h"
#include "world/player/PlayerControl.h"
#include "world/player/PlayerData.h"
#include "world/player/PlayerHud.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitParts.h"
#include "world/weapon/WeaponCarrier.h"

namespace {

// Turns collision ray hits and reported shots into fading rectangles on a round display. Each
// update casts one ray per whole degree of the sweep and one toward the aim point, and CastRay
// keeps at most one blip per degree in a map, while shots go to a separate list. UpdateBlip then
// fades, places and ages both kinds, and Draw only shows what the last update left. WorldToScreen
// and ScreenToWorld share one scale, half the display's shorter side per radar length, applied in
// opposite directions. Setup must come first: without data nothing is cast, added or updated.
const Tolm::NameKey kRadarLength("RadarLength");
const Tolm::NameKey kRadarSpeed("RadarSpeed");

// pi / 180 and 180 / pi as single-precision values.
constexpr float kDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;

float DistanceSq(Tolm::Vec2 a, Tolm::Vec2 b) {
    const Tolm::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

// Defined here because the header only forward-declares RectSprite, and unique_ptr needs the
// complete type to delete it.
RadarTargetBlip::RadarTargetBlip() = default;
RadarTargetBlip::~RadarTargetBlip() = default;

PlayerRadar::PlayerRadar(Player* player) : player_(player) {}

// The ray works on the shape through a raw pointer, so it goes first. Left to the members' own
// order, the shape, declared later, would be destroyed before the ray.
PlayerRadar::~PlayerRadar() {
    sweepBlips_.clear();
    fireBlips_.clear();
    ray_.reset();
    shape_.reset();
}

// Can be called again: the old ray and shape are dropped before new ones are built. Null data
// leaves no ray, and CastRay then returns at once.
void PlayerRadar::Setup(const PlayerRadarData* data) {
    data_ = data;
    ray_.reset();
    shape_.reset();
    if (data == nullptr) {
        return;
    }
    shape_ = std::make_unique<CollideShapeLine>(data->rayLength, data->rayRadius);
    ray_ = std::make_unique<CollideHandle>();
    ray_->SetShape(shape_.get());
    ray_->SetFlags(kCollideContact);
    ray_->SetGroupMask((1 << kCollideGroupUnitPart) | (1 << kCollideGroupGround) | (1 << kCollideGroupMapObject));
    // The groups only select the kinds of collider; Accept then refuses single parts within them
    // through IsRadarTarget.
    ray_->SetFilter(this);
}

bool PlayerRadar::IsRadarTarget(const CollideTag& tag) const {
    if (tag.kind != kCollideTagUnitPart) {
        return true;
    }
    const auto* part = static_cast<const UnitParts*>(tag.owner);
    const Unit* unit = part != nullptr ? part->GetOwner() : nullptr;
    if (unit == nullptr || unit == player_->GetUnit()) {
        return false;
    }
    // Both tests are needed: a dead unit keeps showing while any of its parts has wreck life left.
    return !(unit->IsDestroyed() && !unit->IsAlive());
}

// A zero bone name, a missing sprite and a bone the sprite lacks all fall back to the craft's
// centre.
Tolm::Vec2 PlayerRadar::GetOrigin() const {
    const Unit* unit = player_ != nullptr ? player_->GetUnit() : nullptr;
    if (unit == nullptr) {
        return {};
    }
    const SpriteFrame* sprite = unit->GetSprite();
    const Tolm::Matrix* bone = sprite != nullptr && data_ != nullptr && !data_->parentBone.IsZero()
                                   ? sprite->GetBoneMatrix(data_->parentBone)
                                   : nullptr;
    return bone != nullptr ? bone->GetTranslation() : unit->GetCenter();
}

Tolm::Rect PlayerRadar::GetDisplayRect() const {
    const PlayerIndicator* hud = player_ != nullptr ? player_->GetIndicator() : nullptr;
    MenuLayer* layer = hud != nullptr && data_ != nullptr ? hud->FindOpenLayer(data_->layer) : nullptr;
    const MenuSprite* sprite = layer != nullptr ? layer->GetSprite() : nullptr;
    // A sprite can only come from a layer found through data_, so data_ is not null here.
    return sprite != nullptr ? sprite->GetBoneRect(data_->layoutBone) : Tolm::Rect();
}

// The modifiers apply first and the trouble scales their result. With a rayLength of 1000, no
// modifier and a trouble value of 0.5 whose part is destroyed, the length is 500.
float PlayerRadar::RadarLength() const {
    if (data_ == nullptr) {
        return 0.0f;
    }
    const PlayerControl* control = player_->GetControl();
    float length = control != nullptr && control->IsLongRange() ? data_->longRayLength : data_->rayLength;
    if (const ParamChain* chain = player_->GetParamChain()) {
        length = chain->Apply(length, kRadarLength);
    }
    if (const Unit* unit = player_->GetUnit()) {
        length = unit->ApplyTrouble(length, kRadarLength);
    }
    return length;
}

// On a display 200 wide and 100 high, half is 50. With a radar length of 1000, a point 400 to the
// right of the origin lands 20 to the right of the centre. Nothing is clamped: a point beyond the
// length falls outside the circle, and UpdateBlip hides it.
Tolm::Vec2 PlayerRadar::WorldToScreen(Tolm::Vec2 point, Tolm::Vec2 origin) const {
    const Tolm::Rect r = GetDisplayRect();
    const float half = std::fmin(r.Width(), r.Height()) * 0.5f;
    const Tolm::Vec2 centre{(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
    const float length = RadarLength();
    // A radar of no length shows everything at the centre.
    if (!(length > 0.0f)) {
        return centre;
    }
    return centre + (point - origin) * (half / length);
}

Tolm::Vec2 PlayerRadar::ScreenToWorld(Tolm::Vec2 point) const {
    const Tolm::Rect r = GetDisplayRect();
    const float half = std::fmin(r.Width(), r.Height()) * 0.5f;
    const Tolm::Vec2 origin = GetOrigin();
    // An empty display has no scale to divide by: it picks the radar's own origin.
    if (!(half > 0.0f)) {
        return origin;
    }
    const Tolm::Vec2 centre{(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
    Tolm::Vec2 d = point - centre;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    // Shortening the vector keeps its direction. With half at 50 and a length of 1000, a point 100
    // to the right of the centre is pulled in to 50 and picks the world point 1000 to the right.
    // dist exceeds a positive half here, so the division never meets zero.
    if (dist > half) {
        d = d * (half / dist);
    }
    return origin + d * (RadarLength() / half);
}

// The wrapped degree is the blip's key, so casting the same angle again renews one blip instead of
// stacking a second.
void PlayerRadar::CastRay(Tolm::Vec2 origin, int32_t angle) {
    if (ray_ == nullptr) {
        return;
    }
    const int32_t key = WrapDegrees(angle);
    Tolm::Matrix m;
    m.SetRotation(static_cast<float>(key) * kDegree);
    m.SetTranslation(origin.x, origin.y);
    // Set for every cast, because long-range mode, modifiers and troubles can change the length
    // after Setup.
    shape_->SetLength(RadarLength(), false);
    ray_->SetTransform(&m);
    CollideResult result;
    if (!ray_->Query(&result) || result.hits.empty()) {
        // A miss removes what this degree showed before, so a target that has moved away does not
        // linger for its remaining time.
        sweepBlips_.erase(key);
        return;
    }
    // The map inserts a null entry for a new degree, which is filled at once: Update dereferences
    // every entry without a check.
    std::unique_ptr<RadarTargetBlip>& blip = sweepBlips_[key];
    if (blip == nullptr) {
        blip = std::make_unique<RadarTargetBlip>();
        blip->sprite = std::make_unique<Tolm::RectSprite>();
        blip->sprite->SetSize(data_->targetSize, data_->targetSize);
        blip->sprite->modifier = Tolm::GetIdentityModifier();
        blip->sprite->viewMask = Tolm::kViewMaskMain;
    }
    const CollideHit& hit = result.hits.front();
    // The lifetime restarts in full on each hit. The position is the contact point at that moment,
    // so the blip stays there until its degree is cast again.
    blip->timeLeft = blip->timeTotal = data_->targetTime;
    blip->visible = true;
    blip->position = hit.contact;
    blip->sprite->priority = data_->targetPhase;

    // Stays -1 when no branch below recognises the hit. The blip then keeps its earlier colour,
    // and nothing is recorded.
    int32_t type = -1;
    if (hit.tag.kind == kCollideTagGround) {
        blip->color = data_->groundColor;
        type = ReplayEvent::RadarGround;
    } else if (hit.tag.kind == kCollideTagMapObject) {
        blip->color = data_->objColor;
        type = ReplayEvent::RadarObject;
    } else if (hit.tag.kind == kCollideTagUnitPart) {
        const auto* part = static_cast<const UnitParts*>(hit.tag.owner);
        const Unit* unit = part != nullptr ? part->GetOwner() : nullptr;
        const Unit* craft = player_->GetUnit();
        // Sides are compared rather than units, so any unit sharing the craft's side key shows as
        // a friend.
        if (unit != nullptr && craft != nullptr && unit->GetSideKey() == craft->GetSideKey()) {
            blip->color = data_->friendColor;
            type = ReplayEvent::RadarFriend;
        } else if (unit != nullptr) {
            blip->color = unit->IsOnGround() ? data_->enemyColor : data_->airEnemyColor;
            type = ReplayEvent::RadarEnemy;
        }
    }
    if (type >= 0) {
        if (EvaluationManager* evaluation = Evaluation()) {
            evaluation->Record(type, hit.contact.x, hit.contact.y);
        }
    }
}

// Looked up on every call, so no pointer to the task is kept between frames.
EvaluationManager* PlayerRadar::Evaluation() const {
    const World* world = player_ != nullptr ? player_->GetWorld() : nullptr;
    return world != nullptr ? world->FindTask<EvaluationManager>() : nullptr;
}

// The rays are cast before the blips are updated, so a new blip gets its colour and screen
// position in the same call. With a dead craft the blips stop ageing, and IsHidden keeps them from
// being drawn.
void PlayerRadar::Update() {
    const Unit* unit = player_ != nullptr ? player_->GetUnit() : nullptr;
    if (unit == nullptr || !unit->IsAlive() || data_ == nullptr) {
        return;
    }
    const Tolm::Vec2 origin = GetOrigin();
    // rotSpeed is a number of rays per update: 4 sweeps four degrees, so a full turn takes 90
    // updates. A modified value of 2.9 casts two rays, and one below 1 casts none.
    const int32_t rays = Tolm::TruncToInt(unit->ApplyModifiers(static_cast<float>(data_->rotSpeed), kRadarSpeed));
    for (int32_t i = 0; i < rays; ++i) {
        // Wrapped every step: the angle never grows with the mission's length.
        sweepAngle_ = WrapDegrees(static_cast<int64_t>(sweepAngle_) + 1);
        CastRay(origin, sweepAngle_);
    }
    const Tolm::Vec2 aim = player_->GetControl() != nullptr ? player_->GetControl()->aimPoint : origin;
    const int32_t aimAngle = WrapDegrees(Tolm::TruncToInt(Tolm::AngleOfVector(aim - origin) * kDegreesPerRadian));
    // The aim ray writes to the same map as the sweep, so the degree under the cursor is refreshed
    // on every update instead of once per turn.
    CastRay(origin, aimAngle);

    if (EvaluationManager* evaluation = Evaluation()) {
        evaluation->Record(ReplayEvent::PlayerPosition, origin.x, origin.y);
    }
    const PlayerIndicator* hud = player_->GetIndicator();
    if (MenuLayer* layer = hud != nullptr ? hud->FindOpenLayer(data_->layer) : nullptr) {
        // The spin is a fraction of a full turn: 90 degrees gives 0.25.
        layer->SetSpin(data_->spinBone, static_cast<float>(sweepAngle_) / 360.0f);
        layer->SetSpin(data_->cursorSpinBone, static_cast<float>(aimAngle) / 360.0f);
    }

    const float length = RadarLength();
    for (auto it = sweepBlips_.begin(); it != sweepBlips_.end();) {
        it = UpdateBlip(*it->second, origin, length) ? std::next(it) : sweepBlips_.erase(it);
    }
    for (auto it = fireBlips_.begin(); it != fireBlips_.end();) {
        it = UpdateBlip(**it, origin, length) ? std::next(it) : fireBlips_.erase(it);
    }
}

// With a timeTotal of 4, t runs 1, 0.75, 0.5 and 0.25 over four updates. The fourth returns false,
// and the caller erases the blip.
bool PlayerRadar::UpdateBlip(RadarTargetBlip& blip, Tolm::Vec2 origin, float length) const {
    // Same red, green and blue with zero alpha, so the blend fades the blip without shifting its
    // hue.
    const Tolm::Color clear(blip.color.argb & 0x00FFFFFFu);
    // A blip of no lifetime is already gone: it shows transparent for its last frame.
    const float t = blip.timeTotal > 0 ? static_cast<float>(blip.timeLeft) / static_cast<float>(blip.timeTotal) : 0.0f;
    if (blip.sprite != nullptr) {
        blip.sprite->SetColor(Tolm::LerpColor(clear, blip.color, t).argb);
    }
    blip.display = WorldToScreen(blip.position, origin);
    // Measured from the present origin, so a blip hides when the craft moves out of range and
    // shows again if it returns in time. Comparing squares avoids a root.
    blip.visible = DistanceSq(blip.position, origin) <= length * length;
    --blip.timeLeft;
    return blip.timeLeft > 0;
}

// Range is tested when the shot is reported: one fired too far away leaves no blip, even if the
// craft then flies toward it.
void PlayerRadar::AddFireTarget(const WeaponCarrier* shooter, const Tolm::Matrix& transform) {
    if (shooter == nullptr || data_ == nullptr) {
        return;
    }
    const WeaponCarrier* craft = player_->GetUnit();
    if (craft != nullptr && shooter == craft) {
        return;
    }
    const Tolm::Vec2 at = transform.GetTranslation();
    const float length = RadarLength();
    if (DistanceSq(at, GetOrigin()) > length * length) {
        return;
    }
    AddFireBlip(at, data_->fireTargetSize);
}

// No range test here: a distant attack still gets its blip, and UpdateBlip hides it while it is
// out of range. The halved height makes it flatter than a shot's.
void PlayerRadar::AddAttackBlip(const Tolm::Matrix& transform) {
    if (data_ != nullptr) {
        AddFireBlip(transform.GetTranslation(), data_->fireTargetSize * 0.5f);
    }
}

// Both callers have checked data_. The blip starts with visible false, so it is not drawn until
// the next update has set its screen position. Fire blips have no key, so several at one spot
// coexist.
void PlayerRadar::AddFireBlip(Tolm::Vec2 point, float height) {
    auto blip = std::make_unique<RadarTargetBlip>();
    blip->position = point;
    blip->timeLeft = blip->timeTotal = data_->fireTargetTime;
    blip->color = data_->fireColor;
    blip->sprite = std::make_unique<Tolm::RectSprite>();
    blip->sprite->SetSize(data_->fireTargetSize, height);
    blip->sprite->modifier = Tolm::GetIdentityModifier();
    blip->sprite->viewMask = Tolm::kViewMaskMain;
    blip->sprite->priority = data_->targetPhase;
    fireBlips_.push_back(std::move(blip));
}

// A missing HUD or pause task does not hide the radar; only a missing or dead craft does.
bool PlayerRadar::IsHidden() const {
    const Unit* unit = player_ != nullptr ? player_->GetUnit() : nullptr;
    if (unit == nullptr || !unit->IsAlive()) {
        return true;
    }
    const PlayerIndicator* hud = player_->GetIndicator();
    if (hud != nullptr && hud->IsLongRangeAnimating()) {
        return true;
    }
    const World* world = player_->GetWorld();
    const WorldPause* pause = world != nullptr ? world->FindTask<WorldPause>() : nullptr;
    return pause != nullptr && pause->IsHudHidden();
}

void PlayerRadar::Draw() {
    if (IsHidden()) {
        return;
    }
    for (const auto& entry : sweepBlips_) {
        if (entry.second->visible && entry.second->sprite != nullptr) {
            entry.second->sprite->DrawCentered(entry.second->display);
        }
    }
    for (const auto& blip : fireBlips_) {
        if (blip->visible && blip->sprite != nullptr) {
            blip->sprite->DrawCentered(blip->display);
        }
    }
}

void PlayerRadar::SetSweepAngle(int32_t degrees) {
    sweepAngle_ = WrapDegrees(degrees);
}

// The remainder keeps the sign of its input, so -30 stays -30 and needs 360 added to become 330;
// 725 gives 5. The 64-bit parameter lets Update add 1 without overflow.
int32_t PlayerRadar::WrapDegrees(int64_t degrees) {
    const int64_t wrapped = degrees % 360;
    return static_cast<int32_t>(wrapped < 0 ? wrapped + 360 : wrapped);
}

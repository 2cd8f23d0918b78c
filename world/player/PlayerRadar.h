// PlayerRadar: the HUD's radar: sweep and aim rays, their blips, fire blips, the long-range pick, the replay track.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "framework/collide/CollideTag.h"

class CollideHandle;
class CollideShapeLine;
class EvaluationManager;
class Player;
class Unit;
class WeaponCarrier;
struct PlayerRadarData;

namespace Tolm {
class RectSprite;
}

struct RadarTargetBlip {
    RadarTargetBlip();
    ~RadarTargetBlip();
    RadarTargetBlip(const RadarTargetBlip&) = delete;
    RadarTargetBlip& operator=(const RadarTargetBlip&) = delete;

    Tolm::Vec2 position;  // world
    Tolm::Vec2 display;   // screen, recomputed every update
    int32_t timeLeft = 0;
    int32_t timeTotal = 0;
    Tolm::Color color = Tolm::kColorBlack;
    std::unique_ptr<Tolm::RectSprite> sprite;
    bool visible = false;
};

class PlayerRadar : public CollideListener {
public:
    explicit PlayerRadar(Player* player);
    ~PlayerRadar() override;
    PlayerRadar(const PlayerRadar&) = delete;
    PlayerRadar& operator=(const PlayerRadar&) = delete;

    // The data and a new ray (RayLength, RayRadius) over unit parts, grounds and map objects.
    void Setup(const PlayerRadarData* data);
    // The ray's filter: anything but the player's own parts and the parts of dead units.
    bool IsRadarTarget(const CollideTag& tag) const;
    bool Accept(const CollideTag& other) override { return IsRadarTarget(other); }

    // RotSpeed sweep rays and the aim ray, the player's replay track, the spinners, the blips.
    void Update();
    // The visible blips, sweep then fire; not while the HUD is hidden or the long-range view animates.
    void Draw();

    // A shot of a unit other than the craft, within the radar length.
    void AddFireTarget(const WeaponCarrier* shooter, const Tolm::Matrix& transform);
    // An attack whose data has the "Radar" flag, this frame.
    void AddAttackBlip(const Tolm::Matrix& transform);

    // The ParentBone of the craft's sprite, else the craft's centre; (0, 0) without a craft.
    Tolm::Vec2 GetOrigin() const;
    // The LayoutBone's screen rectangle on the open radar layer; all zero otherwise.
    Tolm::Rect GetDisplayRect() const;
    // RayLength (LongRayLength in long-range mode) through the "RadarLength" modifiers and troubles.
    float RadarLength() const;
    Tolm::Vec2 WorldToScreen(Tolm::Vec2 point, Tolm::Vec2 origin) const;
    // The world point under a screen point, pulled onto the display circle first; the origin when
    // the display is empty.
    Tolm::Vec2 ScreenToWorld(Tolm::Vec2 point) const;
    // One ray at a whole-degree angle from the origin renews or drops the blip of that angle.
    void CastRay(Tolm::Vec2 origin, int32_t angle);

    // Degrees in [0, 360): wrapped every ray, so a long mission costs and drifts nothing.
    int32_t GetSweepAngle() const { return sweepAngle_; }
    void SetSweepAngle(int32_t degrees);
    const std::map<int32_t, std::unique_ptr<RadarTargetBlip>>& GetSweepBlips() const { return sweepBlips_; }
    const std::list<std::unique_ptr<RadarTargetBlip>>& GetFireBlips() const { return fireBlips_; }

    // Degrees wrapped into [0, 360).
    static int32_t WrapDegrees(int64_t degrees);

private:
    bool UpdateBlip(RadarTargetBlip& blip, Tolm::Vec2 origin, float length) const;
    void AddFireBlip(Tolm::Vec2 point, float height);
    bool IsHidden() const;
    EvaluationManager* Evaluation() const;

    Player* player_;
    const PlayerRadarData* data_ = nullptr;
    std::unique_ptr<CollideHandle> ray_;
    std::unique_ptr<CollideShapeLine> shape_;
    int32_t sweepAngle_ = 0;
    std::map<int32_t, std::unique_ptr<RadarTargetBlip>> sweepBlips_;
    std::list<std::unique_ptr<RadarTargetBlip>> fireBlips_;
};

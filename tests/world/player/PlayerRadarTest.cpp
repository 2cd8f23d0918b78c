// The player's radar in a world: sweep and aim rays, blip colours, fire blips, the display mapping both
// ways, the wrapped sweep and the replay events of a short flight.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/sprite/RectSprite.h"
#include "framework/collide/CollideKinds.h"
#include "tests/world/player/PlayerTestSupport.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/mission/MissionRecords.h"
#include "world/player/PlayerControl.h"
#include "world/player/PlayerData.h"
#include "world/player/PlayerRadar.h"

namespace {

using playertest::Flight;
using Tolm::Color;

// Contacts of the radar player file (RayLength 500, a full turn a frame) around the craft's centre
// 500,392: the crate above, an air enemy to the right, a friend to the left, a tank on the floor below
// and the floor itself.
struct Contacts {
    Unit* air = nullptr;
    Unit* friendly = nullptr;
    Unit* tank = nullptr;

    explicit Contacts(Flight& f) {
        air = f.Spawn("Data/Unit/Target.xml", {700, 400});
        friendly = f.Spawn("Data/Unit/Target.xml", {300, 400}, "Player");
        tank = f.Spawn("Data/Unit/Tank.xml", {620, 800});
    }
};

const RadarTargetBlip* BlipAt(const PlayerRadar& radar, int32_t angle) {
    auto found = radar.GetSweepBlips().find(angle);
    return found != radar.GetSweepBlips().end() ? found->second.get() : nullptr;
}

TEST(PlayerRadar, EachFrameCastsRotSpeedRaysOneDegreeApart) {
    Flight f;
    ASSERT_TRUE(f.Start());
    PlayerRadar* radar = f.GetPlayer()->GetRadar();
    EXPECT_EQ(radar->GetSweepAngle(), 0);
    f.Step();
    EXPECT_EQ(radar->GetSweepAngle(), 3);
    f.Steps(59);
    EXPECT_EQ(radar->GetSweepAngle(), 180);
    // Straight up (180 degrees) the ray meets the crate's bottom edge, 176 above the craft's centre.
    const RadarTargetBlip* crate = BlipAt(*radar, 180);
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->position.x, 500.0f, 0.01f);
    EXPECT_NEAR(crate->position.y, 216.0f, 0.01f);
    EXPECT_EQ(crate->color, Color::FromRGBA(0, 0, 255));
    EXPECT_EQ(crate->timeLeft, 59);
    EXPECT_TRUE(crate->visible);

    // RotSpeed left out: no sweep at all, only the aim ray.
    Flight bare;
    ASSERT_TRUE(bare.Start(CustomizeSlots(), "Data/Player/Bare.xml"));
    bare.Steps(10);
    EXPECT_EQ(bare.GetPlayer()->GetRadar()->GetSweepAngle(), 0);
}

TEST(PlayerRadar, BlipsAreColouredByWhatTheRayHit) {
    Flight f;
    ASSERT_TRUE(f.Start(CustomizeSlots(), "Data/Player/Radar.xml"));
    Contacts c(f);
    f.Steps(3);
    ASSERT_TRUE(c.tank->IsOnGround());
    const PlayerRadar& radar = *f.GetPlayer()->GetRadar();
    struct Case {
        int32_t angle;  // 0 down, 90 left, 180 up, 270 right
        Color color;
    };
    for (const Case& k : {Case{0, Color::FromRGBA(0, 255, 0)}, Case{180, Color::FromRGBA(0, 0, 255)},
                          Case{270, Color::FromRGBA(255, 0, 255)}, Case{90, Color::FromRGBA(0, 255, 255)},
                          Case{344, Color::FromRGBA(255, 0, 0)}}) {
        const RadarTargetBlip* blip = BlipAt(radar, k.angle);
        ASSERT_NE(blip, nullptr) << k.angle;
        EXPECT_EQ(blip->color, k.color) << k.angle;
        ASSERT_NE(blip->sprite, nullptr);
        EXPECT_EQ(blip->sprite->priority, 5);
        EXPECT_FLOAT_EQ(blip->sprite->GetWidth(), 8.0f);
    }
    // The craft's own parts are never a contact; an empty direction keeps no blip.
    EXPECT_EQ(BlipAt(radar, 135), nullptr);
    EXPECT_TRUE(radar.IsRadarTarget({kCollideTagGround, nullptr}));
}

TEST(PlayerRadar, TheDisplayMapsTheRadarRangeOntoItsCircle) {
    Flight f;
    ASSERT_TRUE(f.Start());
    f.Steps(2);
    const PlayerRadar& radar = *f.GetPlayer()->GetRadar();
    const Tolm::Rect display = radar.GetDisplayRect();
    EXPECT_EQ(display, (Tolm::Rect{800, 16, 1000, 216}));
    const Tolm::Vec2 origin = radar.GetOrigin();
    EXPECT_EQ(origin, f.Craft()->GetCenter());
    struct Case {
        Tolm::Vec2 screen;
        Tolm::Vec2 world;  // from the origin
    };
    // Half the display (100) is the radar length (400).
    for (const Case& c : {Case{{950, 116}, {200, 0}}, Case{{900, 66}, {0, -200}}, Case{{1100, 116}, {400, 0}},
                          Case{{900, 116 + 300}, {0, 400}}}) {
        const Tolm::Vec2 w = radar.ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x - origin.x, c.world.x, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y - origin.y, c.world.y, 1e-3f) << c.screen.x << "," << c.screen.y;
    }
    const Tolm::Vec2 back = radar.WorldToScreen(origin + Tolm::Vec2{-100, 200}, origin);
    EXPECT_NEAR(back.x, 875.0f, 1e-3f);
    EXPECT_NEAR(back.y, 166.0f, 1e-3f);

    // Without a HUD menu the display is empty: every pick is the origin, every blip the centre 0,0.
    Flight plain;
    ASSERT_TRUE(plain.Start(CustomizeSlots(), "Data/Player/Plain.xml"));
    plain.Steps(2);
    const PlayerRadar& none = *plain.GetPlayer()->GetRadar();
    EXPECT_EQ(none.GetDisplayRect(), Tolm::Rect());
    EXPECT_EQ(none.ScreenToWorld({950, 116}), none.GetOrigin());
    EXPECT_EQ(none.WorldToScreen({10, 10}, none.GetOrigin()), (Tolm::Vec2{0, 0}));
}

TEST(PlayerRadar, FireBlipsComeFromOtherShootersWithinRangeAndAttacksThatAskForThem) {
    Flight f;
    ASSERT_TRUE(f.Start());
    Contacts c(f);
    f.Step();
    PlayerRadar* radar = f.GetPlayer()->GetRadar();
    const Tolm::Vec2 origin = radar->GetOrigin();
    radar->AddFireTarget(f.Craft(), Tolm::Matrix::Translation(origin.x + 10, origin.y));
    radar->AddFireTarget(c.air, Tolm::Matrix::Translation(origin.x + 401, origin.y));
    radar->AddFireTarget(nullptr, Tolm::Matrix::Translation(origin.x, origin.y));
    EXPECT_TRUE(radar->GetFireBlips().empty());
    radar->AddFireTarget(c.air, Tolm::Matrix::Translation(origin.x + 200, origin.y));
    radar->AddAttackBlip(Tolm::Matrix::Translation(origin.x + 900, origin.y));  // no range test
    ASSERT_EQ(radar->GetFireBlips().size(), 2u);
    const RadarTargetBlip& shot = *radar->GetFireBlips().front();
    EXPECT_EQ(shot.color, Color::FromRGBA(255, 255, 0));
    EXPECT_FLOAT_EQ(shot.sprite->GetWidth(), 6.0f);
    EXPECT_FLOAT_EQ(shot.sprite->GetHeight(), 6.0f);
    EXPECT_FLOAT_EQ(radar->GetFireBlips().back()->sprite->GetHeight(), 3.0f);
    f.Step();
    EXPECT_TRUE(shot.visible);
    EXPECT_EQ(shot.display, radar->WorldToScreen(shot.position, radar->GetOrigin()));
    // Beyond the radar length a blip stays listed and updated, but is not drawn.
    EXPECT_FALSE(radar->GetFireBlips().back()->visible);
    // FireTargetTime is 10 updates.
    f.Steps(8);
    EXPECT_EQ(radar->GetFireBlips().size(), 2u);
    f.Step();
    EXPECT_TRUE(radar->GetFireBlips().empty());
}

TEST(PlayerRadar, AFiredRadarAttackShowsAsAHalfHeightBlip) {
    CustomizeSlots slots;
    slots.main = "Data/Weapon/Rocket.xml";
    Flight f;
    ASSERT_TRUE(f.Start(slots));
    f.Steps(2);
    const Tolm::Vec2 centre = f.Craft()->GetCenter();
    f.Spawn("Data/Unit/Target.xml", centre + Tolm::Vec2{200, 8});
    f.AimAt(centre + Tolm::Vec2{200, 0});
    f.Steps(2, {.bits = BitMask(kBitMain)});
    f.Step();
    f.Step();
    PlayerRadar* radar = f.GetPlayer()->GetRadar();
    ASSERT_FALSE(radar->GetFireBlips().empty());
    EXPECT_FLOAT_EQ(radar->GetFireBlips().back()->sprite->GetHeight(), 3.0f);
}

// Sweep blips compared field by field.
void ExpectSameSweep(const PlayerRadar& a, const PlayerRadar& b) {
    EXPECT_EQ(a.GetSweepAngle(), b.GetSweepAngle());
    ASSERT_EQ(a.GetSweepBlips().size(), b.GetSweepBlips().size());
    for (auto i = a.GetSweepBlips().begin(), j = b.GetSweepBlips().begin(); i != a.GetSweepBlips().end(); ++i, ++j) {
        EXPECT_EQ(i->first, j->first);
        EXPECT_EQ(i->second->position, j->second->position) << i->first;
        EXPECT_EQ(i->second->display, j->second->display) << i->first;
        EXPECT_EQ(i->second->timeLeft, j->second->timeLeft) << i->first;
        EXPECT_EQ(i->second->color, j->second->color) << i->first;
        EXPECT_EQ(i->second->visible, j->second->visible) << i->first;
    }
}

// An hour of frames at 60 a second: 216000 sweeps of 3 degrees end where 240 do.
TEST(PlayerRadar, TheSweepAfterAnHourEqualsTheSweepAfterItsWrappedEquivalent) {
    constexpr int kHour = 60 * 60 * 60;
    Flight hour;
    Flight wrapped;
    ASSERT_TRUE(hour.Start());
    ASSERT_TRUE(wrapped.Start());
    for (Flight* f : {&hour, &wrapped}) {
        Contacts c(*f);
        f->Steps(2);
    }
    PlayerRadar* a = hour.GetPlayer()->GetRadar();
    PlayerRadar* b = wrapped.GetPlayer()->GetRadar();
    ASSERT_EQ(a->GetSweepAngle(), b->GetSweepAngle());
    for (int frame = 0; frame < kHour; ++frame) {
        a->Update();
        EXPECT_GE(a->GetSweepAngle(), 0);
        ASSERT_LT(a->GetSweepAngle(), 360);
    }
    for (int frame = 0; frame < (kHour % 120) + 240; ++frame) {
        b->Update();
    }
    ExpectSameSweep(*a, *b);
    EXPECT_FALSE(a->GetSweepBlips().empty());
    // The blip keys are whole degrees of one turn.
    EXPECT_LT(a->GetSweepBlips().rbegin()->first, 360);

    EXPECT_EQ(PlayerRadar::WrapDegrees(-1), 359);
    EXPECT_EQ(PlayerRadar::WrapDegrees(720), 0);
    EXPECT_EQ(PlayerRadar::WrapDegrees(int64_t{1} << 40), static_cast<int32_t>((int64_t{1} << 40) % 360));
    b->SetSweepAngle(INT32_MAX);
    EXPECT_EQ(b->GetSweepAngle(), INT32_MAX % 360);
}

// A short scripted flight with the radar player: every frame records the craft's track once, and the
// rays record what they hit by kind.
TEST(PlayerRadar, AShortFlightRecordsTheTrackAndTheContactsInTheReplay) {
    Flight f;
    ASSERT_TRUE(f.Start(CustomizeSlots(), "Data/Player/Radar.xml"));
    Contacts c(f);
    f.Steps(10, {.bits = BitMask(kBitRight)});
    f.Steps(5);
    const auto& replay = f.h.Evaluation()->GetReplay();
    ASSERT_EQ(replay.size(), 15u);
    std::map<int32_t, int> counts;
    std::set<int32_t> types;
    for (size_t frame = 0; frame < replay.size(); ++frame) {
        int tracks = 0;
        for (const ReplayEvent& e : replay[frame]) {
            types.insert(e.type);
            counts[e.type] += 1;
            if (e.type == ReplayEvent::PlayerPosition) {
                ++tracks;
            }
        }
        EXPECT_EQ(tracks, 1) << frame;
    }
    EXPECT_EQ(types, (std::set<int32_t>{0, 1, 2, 3, 4}));
    // The last frame's track is the craft's centre (the radar origin) as it moved this frame's start.
    const ReplayEvent* last = nullptr;
    for (const ReplayEvent& e : replay.back()) {
        if (e.type == ReplayEvent::PlayerPosition) {
            last = &e;
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_GT(last->x, 500.0f);
    // Each contact kind is seen on every frame of the flight: a full turn a frame.
    for (int32_t type : {1, 2, 3, 4}) {
        EXPECT_GE(counts[type], 15) << type;
    }
    // The crate's contacts lie on its bottom edge, the friend's on its right side.
    for (const ReplayEvent& e : replay[0]) {
        if (e.type == ReplayEvent::RadarObject) {
            EXPECT_NEAR(e.y, 216.0f, 0.01f);
        }
        if (e.type == ReplayEvent::RadarFriend) {
            EXPECT_NEAR(e.x, 308.0f, 0.01f);
        }
    }
}

}  // namespace

namespace {

// Plain's radar: TargetTime left out (0) and no display; Bare's: no length at all. (A 0 / 0 fade would
// turn NaN into a colour channel, which the sanitizer build reports.)
TEST(PlayerRadar, BlipsOfNoLifetimeAndARadarOfNoLengthDivideNothing) {
    Flight plain;
    ASSERT_TRUE(plain.Start(CustomizeSlots(), "Data/Player/Plain.xml"));
    plain.Steps(61);  // the sweep has passed the crate
    EXPECT_TRUE(plain.GetPlayer()->GetRadar()->GetSweepBlips().empty());

    Flight bare;
    ASSERT_TRUE(bare.Start(CustomizeSlots(), "Data/Player/Bare.xml"));
    bare.Steps(2);
    const PlayerRadar& radar = *bare.GetPlayer()->GetRadar();
    EXPECT_EQ(radar.RadarLength(), 0.0f);
    const Tolm::Vec2 at = radar.WorldToScreen({900, 100}, radar.GetOrigin());
    EXPECT_EQ(at, (Tolm::Vec2{0, 0}));
    EXPECT_EQ(radar.ScreenToWorld({5, 5}), radar.GetOrigin());
}

}  // namespace

// Helpers of the player tests: a world over tests/world/fixtures/player with the player's craft, a mouse
// the test moves, and other units placed by hand.
//
// Use:
//     playertest::Flight f;                  // Data/Player/Player.xml over Data/Mission/Flight.ndx
//     ASSERT_TRUE(f.Start());                // or f.Start(loadout)
//     f.mouse = {700, 384};                  // the main view's pixels
//     f.Step({.bits = BitMask(kBitRight)});
//     Unit* enemy = f.Spawn("Data/Unit/Target.xml", {600, 300});
//
// The field is 0,0,2000,1000 with a floor of blocks along y 800 to 832, a crate (map object) centred
// on 500,200 and the player's start at 500,400 facing right. The main camera follows at once (PosCoef 1)
// and the window is 1024 by 768, so with the craft away from the field's edges a mouse at the view's
// centre lies on the camera target.
#pragma once

#include <memory>
#include <string>

#include "framework/controller/ControlBits.h"
#include "framework/resource/ResourceManager.h"
#include "world/camera/CameraView.h"
#include "world/core/World.h"
#include "world/player/Player.h"
#include "world/support/WorldHarness.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitManager.h"
#include "world/unit/UnitResource.h"

namespace playertest {

inline MissionSetup FlightSetup(const CustomizeSlots& loadout = CustomizeSlots(),
                                const char* player = "Data/Player/Player.xml") {
    MissionSetup setup;
    setup.worldPath = "Data/World/World.ndx";
    setup.playerPath = player;
    setup.missionPath = "Data/Mission/Flight.ndx";
    setup.loadout = loadout;
    return setup;
}

struct Flight {
    worldtest::WorldHarness h{"player"};
    Tolm::Vec2 mouse{512.0f, 384.0f};

    ~Flight() {
        for (UnitResource* unit : units_) {
            unit->Release();
        }
    }

    bool Start(const CustomizeSlots& loadout = CustomizeSlots(), const char* player = "Data/Player/Player.xml") {
        if (!h.Start(FlightSetup(loadout, player))) {
            return false;
        }
        if (Player* p = GetPlayer()) {
            p->SetPointerSource([this] { return mouse; });
        }
        return true;
    }
    void Step(const worldtest::FrameInput& input = worldtest::FrameInput()) { h.Step(input); }
    void Steps(int frames, const worldtest::FrameInput& input = worldtest::FrameInput()) { h.Steps(frames, input); }

    // The mouse on a world point through the main camera as it stands.
    void AimAt(Tolm::Vec2 at) {
        const CameraView* camera = h.GetWorld().GetPlayerCamera();
        const Tolm::Rect& v = camera->GetVisibleRect();
        mouse = {(at.x - v.x0) * camera->GetWidth() / v.Width(), (at.y - v.y0) * camera->GetHeight() / v.Height()};
    }

    Player* GetPlayer() { return h.GetWorld().FindTask<Player>(); }
    Unit* Craft() { return GetPlayer() != nullptr ? GetPlayer()->GetUnit() : nullptr; }
    UnitManager* Units() { return h.GetWorld().FindTask<UnitManager>(); }

    // A unit of another side (the enemies' group) at the base point; the file stays loaded with the test.
    Unit* Spawn(const char* path, Tolm::Vec2 at, const char* side = "Enemy") {
        UnitResource* data = GetUnitResource(h.GetResources(), path);
        if (data == nullptr || Units() == nullptr) {
            return nullptr;
        }
        units_.push_back(data);
        auto unit = std::make_unique<Unit>(Units());
        unit->Setup(data->Get(), Tolm::Matrix::Translation(at.x, at.y), nullptr);
        unit->SetFacing(0);
        unit->SetSideKey(Tolm::NameKey(side));
        return Units()->Add(std::move(unit), kUnitGroupEnemy);
    }

private:
    std::vector<UnitResource*> units_;
};

}  // namespace playertest

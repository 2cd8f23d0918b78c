// Player: set-up of the craft and its companions from the player file and the loadout, and their frame.
#include "world/player/Player.h"

#include "engine/input/InputManager.h"
#include "engine/system/System.h"
#include "framework/resource/ResourceManager.h"
#include "world/camera/CameraView.h"
#include "world/core/World.h"
#include "world/equip/EquipData.h"
#include "world/equip/ParamChain.h"
#include "world/mission/CustomizeSlots.h"
#include "world/player/LockOn.h"
#include "world/player/PlayerControl.h"
#include "world/player/PlayerData.h"
#include "world/player/PlayerHud.h"
#include "world/player/PlayerRadar.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitManager.h"
#include "world/weapon/WeaponData.h"

namespace {

// The engine's mouse in logical client pixels; (0, 0) without an input manager.
Tolm::Vec2 EngineMouse() {
    Tolm::InputManager* input = Tolm::System::GetInputManager();
    // A manager that has no mouse ends at (0, 0) as well.
    const Tolm::Mouse* mouse = input != nullptr ? input->GetMouse() : nullptr;
    return mouse != nullptr ? Tolm::Vec2{mouse->GetX(), mouse->GetY()} : Tolm::Vec2();
}

// Both ends are included: with bounds 0 and 1024, -5 gives 0, 1030 gives 1024 and 1024 stays as it
// is.
float ClampTo(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

const std::string& SlotPath(const CustomizeSlots& slots, int32_t index) {
    switch (index) {
        case 0:
            return slots.main;
        case 1:
            return slots.side;
        default:
            return slots.pod;
    }
}

}  // namespace

// The equipment container exists from construction because GetEquips dereferences it unchecked,
// even before Setup or after a Setup with null data.
Player::Player(World* world) : WorldTask(world, kTaskId), equips_(std::make_unique<EquipContainer>()) {}

// The explicit resets set the order of teardown. Left to the language, members would go in reverse
// order of declaration, the containers before the control.
Player::~Player() {
    // The world deletes the unit manager (a later id) first, so no unit polls the control after this.
    control_.reset();
    unit_.Unlink();
    equips_.reset();
    weapons_.reset();
    chain_.reset();
    radar_.reset();
    lockOn_.reset();
    indicator_.reset();
}

// The order of the steps matters: the chain is filled before the unit is set up with it, the
// control exists before the unit is given its pointer, and the unit is linked before EquipWeapon
// looks for it through GetUnit. The data is kept by pointer and must outlive the player.
void Player::Setup(const PlayerData* data, const CustomizeSlots* slots, const Tolm::Matrix& start, int32_t facing) {
    if (data == nullptr) {
        return;
    }
    data_ = data;
    control_ = std::make_unique<PlayerControl>(this);
    chain_ = std::make_unique<ParamChain>();
    if (slots != nullptr) {
        EquipItem(slots->slot1.c_str());
        EquipItem(slots->slot2.c_str());
    }

    // Without unit data or a unit manager no craft is made, yet the control and companions below
    // still are, so they can exist while GetUnit returns null.
    UnitManager* units = world_ != nullptr ? world_->FindTask<UnitManager>() : nullptr;
    if (data->GetUnitData() != nullptr && units != nullptr) {
        auto unit = std::make_unique<Unit>(units);
        unit->Setup(data->GetUnitData(), start, chain_.get());
        unit->SetControl(control_.get());
        unit->SetFacing(facing);
        unit->SetSideKey(Unit::kSidePlayer);
        // Link must come before the move into the manager, which leaves the local pointer null.
        unit_.Link(unit.get());
        units->Add(std::move(unit), kUnitGroup);
    }

    weapons_ = std::make_unique<WeaponContainer>();
    // The launch record's weapons fly; with none at all (the tutorial) the unit file's own mounts do.
    const bool loadout = slots != nullptr && !(slots->main.empty() && slots->side.empty() && slots->pod.empty());
    // One filled path is enough to run all three slots: with only main set, Side and Pod are still
    // passed on, each with a null weapon.
    if (loadout) {
        for (int32_t i = 0; i < kSlotCount; ++i) {
            EquipWeapon(SlotName(i), SlotPath(*slots, i).c_str());
        }
    }
    control_->RefreshReady();

    indicator_ = std::make_unique<PlayerIndicator>(this);
    indicator_->Setup(&data->GetIndicate());
    lockOn_ = std::make_unique<PlayerLockOn>(this);
    radar_ = std::make_unique<PlayerRadar>(this);
    radar_->Setup(&data->GetRadar());
}

// The members tested here stay null until Setup has run with data. The camera target is set last,
// from the control's offset as it stands after Reset.
void Player::Update() {
    if (control_ != nullptr) {
        control_->Reset();
    }
    if (lockOn_ != nullptr) {
        lockOn_->Update();
    }
    if (indicator_ != nullptr) {
        indicator_->Update();
    }
    if (radar_ != nullptr) {
        radar_->Update();
    }
    Unit* unit = GetUnit();
    CameraView* camera = world_ != nullptr ? world_->GetPlayerCamera() : nullptr;
    if (unit != nullptr && camera != nullptr) {
        const Tolm::Vec2 offset = control_ != nullptr ? control_->GetCameraOffset() : Tolm::Vec2();
        const Tolm::Vec2 centre = unit->GetCenter();
        camera->SetTarget(centre.x + offset.x, centre.y + offset.y);
    }
}

void Player::Draw() {
    if (indicator_ != nullptr) {
        indicator_->Draw();
    }
    if (radar_ != nullptr) {
        radar_->Draw();
    }
    if (lockOn_ != nullptr) {
        lockOn_->Draw();
    }
}

void Player::EquipItem(const char* path) {
    if (path == nullptr || path[0] == '\0' || world_ == nullptr || world_->GetContext().resources == nullptr) {
        return;
    }
    // A zero key counts as a failed load and adds nothing to the chain. The chain receives a
    // pointer to the container's payload, not a separately loaded item.
    const Tolm::NameKey key = equips_->Add(path, world_->GetContext().resources);
    const EquipData* item = key.IsZero() ? nullptr : equips_->FindPayload(key);
    if (item != nullptr && chain_ != nullptr) {
        chain_->AddEquip(item);
    }
}

// Unlike EquipItem, a failure doesn't return early: the weapon stays null and CreateWeapon is
// still called, so the slot is told that it has none.
void Player::EquipWeapon(const Tolm::NameKey& slot, const char* path) {
    const WeaponData* weapon = nullptr;
    ResourceManager* resources = world_ != nullptr ? world_->GetContext().resources : nullptr;
    if (weapons_ != nullptr && resources != nullptr && path != nullptr && path[0] != '\0') {
        const Tolm::NameKey key = weapons_->Add(path, resources);
        weapon = key.IsZero() ? nullptr : weapons_->FindPayload(key);
    }
    if (Unit* unit = GetUnit()) {
        unit->CreateWeapon(slot, weapon);
    }
}

bool Player::IsDead() const {
    const Unit* unit = GetUnit();
    return unit == nullptr || !unit->IsAlive();
}

// The index order must match SlotPath, since Setup pairs the two by index. PilotBrain also finds
// the main gun by SlotName(0).
Tolm::NameKey Player::SlotName(int32_t index) {
    switch (index) {
        case 0:
            return Tolm::NameKey("Main");
        case 1:
            return Tolm::NameKey("Side");
        case 2:
            return Tolm::NameKey("Pod");
        default:
            return Tolm::NameKey();
    }
}

bool Player::HasPlayerUnit() const {
    return GetUnit() != nullptr;
}

// Zero also stands for a missing craft; HasPlayerUnit tells the two cases apart.
float Player::GetPlayerLifeRatio() const {
    const Unit* unit = GetUnit();
    return unit != nullptr ? unit->MeanLifeRatio() : 0.0f;
}

float Player::GetPlayerFuelRatio() const {
    const Unit* unit = GetUnit();
    return unit != nullptr ? unit->FuelRatio() : 0.0f;
}

Tolm::NameKey Player::GetWatchedSideKey() const {
    const Unit* unit = GetUnit();
    return unit != nullptr ? unit->GetSideKey() : Tolm::NameKey();
}

void Player::AddFireTarget(const WeaponCarrier* shooter, const Tolm::Matrix& muzzle) {
    if (radar_ != nullptr) {
        radar_->AddFireTarget(shooter, muzzle);
    }
}

void Player::AddAttackBlip(const Tolm::Matrix& transform) {
    if (radar_ != nullptr) {
        radar_->AddAttackBlip(transform);
    }
}

// The handle is weak, so the result can turn null between calls; ask again rather than keep the
// pointer.
Unit* Player::GetUnit() const {
    return unit_.Get();
}

Tolm::Vec2 Player::GetPointer() const {
    // An installed source replaces only the reading; its point is clamped below like the engine's.
    Tolm::Vec2 p = pointer_ ? pointer_() : EngineMouse();
    float width = 0.0f;
    float height = 0.0f;
    if (const CameraView* camera = world_ != nullptr ? world_->GetPlayerCamera() : nullptr) {
        width = camera->GetWidth();
        height = camera->GetHeight();
    } else if (world_ != nullptr) {
        width = world_->GetContext().GetWindowWidth();
        height = world_->GetContext().GetWindowHeight();
    }
    // A clipped full-screen cursor can sit on the letterbox bars, outside the logical area.
    if (width > 0.0f && height > 0.0f) {
        // In a 1024 by 768 view, (-30, 800) becomes (0, 768). With no world both sizes stay 0 and
        // the point is returned unclamped, instead of collapsing to the origin.
        p = {ClampTo(p.x, 0.0f, width), ClampTo(p.y, 0.0f, height)};
    }
    return p;
}

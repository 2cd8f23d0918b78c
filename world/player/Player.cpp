// Player: set-up of the craft and its companions, and their frame.
#include "world/player/Player.h"

#include "world/equip/EquipData.h"
#include "world/equip/ParamChain.h"
#include "world/player/LockOn.h"
#include "world/player/PlayerControl.h"
#include "world/player/PlayerHud.h"
#include "world/player/PlayerRadar.h"
#include "world/weapon/WeaponData.h"

Player::Player(World* world) : WorldTask(world, kTaskId), equips_(std::make_unique<EquipContainer>()) {}

Player::~Player() = default;

void Player::Setup(const PlayerData* data, const CustomizeSlots*, const Tolm::Matrix&, int32_t) {
    data_ = data;
}

void Player::Update() {}

void Player::Draw() {}

void Player::EquipItem(const char*) {}

void Player::EquipWeapon(const Tolm::NameKey&, const char*) {}

bool Player::IsDead() const {
    return true;
}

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
    return false;
}

float Player::GetPlayerLifeRatio() const {
    return 0.0f;
}

float Player::GetPlayerFuelRatio() const {
    return 0.0f;
}

Unit* Player::GetUnit() const {
    return nullptr;
}

Tolm::Vec2 Player::GetPointer() const {
    return pointer_ ? pointer_() : Tolm::Vec2();
}

// Weapon: setup on a mount, the frame, the triggers and the volleys.
#include "world/weapon/Weapon.h"

#include "framework/spriteframe/SpriteFrame.h"
#include "world/attack/Attack.h"
#include "world/weapon/WeaponCarrier.h"
#include "world/weapon/WeaponData.h"

Weapon::Weapon(WeaponCarrier* owner) : owner_(owner) {}

Weapon::~Weapon() = default;

void Weapon::Setup(const WeaponData* data, const WeaponMount* mount, const Tolm::NameKey& mountName) {
    data_ = data;
    mount_ = mount;
    mountName_ = mountName;
}

void Weapon::Update() {}

void Weapon::Draw() {}

void Weapon::SetTrigger(bool on) {
    trigger_ = on;
}

void Weapon::PlayEmptyAnime() {}

bool Weapon::CanFire() const {
    return false;
}

bool Weapon::Shoot(const std::vector<WeaponCarrier*>*, std::vector<Attack*>*) {
    return false;
}

void Weapon::FireOne(const Tolm::Matrix&, WeaponCarrier*, std::vector<Attack*>*) {}

Tolm::Matrix Weapon::GetTransform() const {
    return {};
}

Tolm::Matrix Weapon::GetMuzzle() const {
    return {};
}

void Weapon::KnockAim(float) {}

float Weapon::GetAttackSpeed() const {
    return 0.0f;
}

bool Weapon::HasLockData() const {
    return false;
}

bool Weapon::IsLockShot() const {
    return false;
}

const WeaponLockData* Weapon::GetLockData() const {
    return nullptr;
}

bool Weapon::HasLongRange() const {
    return false;
}

WeaponLockBand Weapon::GetLockBand() const {
    return {};
}

bool Weapon::Accept(const CollideTag&) {
    return true;
}

Tolm::Matrix Weapon::MountMatrix(const Tolm::NameKey&) const {
    return {};
}

void Weapon::Play(const Tolm::NameKey&) {}

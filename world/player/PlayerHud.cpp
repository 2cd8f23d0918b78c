// PlayerIndicator: the HUD's set-up, its panels each frame, the long-range animations and the Event view.
#include "world/player/PlayerHud.h"

#include <cmath>

#include "engine/math/Matrix.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/SpriteFrameMenuSprite.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/attack/Attack.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CameraView.h"
#include "world/core/World.h"
#include "world/core/WorldPause.h"
#include "world/equip/EquipData.h"
#include "world/equip/ParamChain.h"
#include "world/player/Player.h"
#include "world/player/PlayerData.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitData.h"
#include "world/unit/UnitParts.h"
#include "world/weapon/Weapon.h"
#include "world/weapon/WeaponData.h"

namespace {

using Tolm::Color;
using Tolm::NameKey;

// Shows the craft's state on the HUD menu and steers two extra camera views, FE for long-range
// aiming and Event for following an attack or a unit. Setup builds the menu and the views; after
// that, Update writes the unit's values into the open layers each frame and then advances the
// follow. PlayerControl calls SetLongRange and waits on IsLongRangeAnimating before it lets
// weapons act. A follow starts in BeginFollow, is carried by following_, followTime_ and the two
// links, and ends in StopFollow.
const Color kWhite = Color::FromRGBA(255, 255, 255, 255);
const Color kRed = Color::FromRGBA(255, 0, 0, 255);
const Color kYellow = Color::FromRGBA(255, 255, 0, 255);
const Color kDarkRed = Color::FromRGBA(128, 0, 0, 255);
const Color kOrange = Color::FromRGBA(255, 128, 0, 255);
const Color kGreen = Color::FromRGBA(64, 255, 128, 255);

constexpr int kLongRangeBlend = 10;

struct WeaponBones {
    NameKey ammo;
    NameKey name;
    NameKey icon;
};

// Indexed by slot number: UpdateWeapons uses the same index for Player::SlotName, so the rows must
// keep the slots' order.
const WeaponBones kWeaponBones[Player::kSlotCount] = {
    {NameKey("Main"), NameKey("MainText"), NameKey("MainIcon")},
    {NameKey("Side"), NameKey("SideText"), NameKey("SideIcon")},
    {NameKey("Pod"), NameKey("PodText"), NameKey("PodIcon")},
};

struct EquipBones {
    NameKey name;
    NameKey icon;
};

const EquipBones kEquipBones[2] = {
    {NameKey("Equip1"), NameKey("Equip1Icon")},
    {NameKey("Equip2"), NameKey("Equip2Icon")},
};

// Pairs a part of the craft with the menu bone that shows whether it is broken.
struct Lamp {
    NameKey part;
    NameKey bone;
};

const Lamp kLamps[3] = {
    {NameKey("Front"), NameKey("ErrWep")},
    {NameKey("Cockpit"), NameKey("ErrCom")},
    {NameKey("Engine"), NameKey("ErrEng")},
};

// Each key names both a part of the unit and a bone of the body layer, so the two must share their
// names.
const NameKey kLifeParts[4] = {NameKey("Body"), NameKey("Engine"), NameKey("Front"), NameKey("Cockpit")};

const NameKey kFuel("Fuel");
const NameKey kFuelBar("FuelBar");
const NameKey kFuelBarR("FuelBarR");
const NameKey kBlank("Blank");

// Target and position at the point at once: the view is set up again where it stands.
void SnapView(CameraView* view, Tolm::Vec2 at) {
    if (view != nullptr) {
        view->Setup(view->GetParam(), view->GetName(), at.x, at.y, view->IsSubView());
    }
}

}  // namespace

PlayerIndicator::PlayerIndicator(Player* player) : player_(player) {}

// The two views are not destroyed here, as Setup handed them to the CameraManager.
PlayerIndicator::~PlayerIndicator() {
    followedUnit_.Unlink();
    followedAttack_.Unlink();
    menu_.reset();
}

// The data is kept by pointer and read on later frames, so it must outlive this object. The menu
// and the views are independent: a file without a menu still gets its views, and a world without a
// CameraManager still gets its menu.
void PlayerIndicator::Setup(const PlayerIndicateData* data) {
    data_ = data;
    const PlayerData* playerData = player_ != nullptr ? player_->GetData() : nullptr;
    if (const MenuData* menu = playerData != nullptr ? playerData->GetFEMenuData() : nullptr) {
        menu_ = std::make_unique<Menu>(nullptr);
        menu_->Start(menu, Tolm::kIdentityMatrix);
    }
    World* world = player_ != nullptr ? player_->GetWorld() : nullptr;
    CameraManager* cameras = world != nullptr ? world->FindTask<CameraManager>() : nullptr;
    if (cameras == nullptr || data == nullptr) {
        return;
    }
    // Without a craft the views start where it would have: the player's start point.
    Tolm::Vec2 at = world->GetPlayerStart().GetTranslation();
    if (const Unit* unit = player_->GetUnit()) {
        at = unit->GetPosition();
    }
    const Tolm::Rect clamp = Tolm::SnapRect(world->GetFieldRect());
    // The raw pointer is taken before the move, since the manager owns the view from then on.
    // Views start inactive; SetLongRange and BeginFollow switch them on.
    auto makeView = [&](const CameraParam* param, const char* name) {
        auto view = std::make_unique<CameraView>(cameras);
        view->Setup(param, NameKey(name), at.x, at.y, true);
        view->SetClampRect(clamp);
        view->SetViewActive(0);
        CameraView* kept = view.get();
        cameras->AddView(std::move(view));
        return kept;
    };
    feView_ = makeView(&data->feCamera, "FE");
    eventView_ = makeView(&data->eventCamera, "Event");
}

// No menu and a zero name both give null, the same answer callers already handle for a layer that
// is not found.
MenuLayer* PlayerIndicator::FindOpenLayer(const NameKey& name) const {
    return menu_ != nullptr && !name.IsZero() ? menu_->FindLayer(name) : nullptr;
}

void PlayerIndicator::Update() {
    // The Event view is the cameras' as much as the menu's: it stops following with or without a
    // HUD menu or a craft, or a follow without a menu would hold the view for good.
    if (menu_ != nullptr) {
        menu_->Update();
        // player_ needs no test here: a menu exists only if Setup found the player's data.
        if (const Unit* unit = player_->GetUnit()) {
            UpdatePanels(*unit);
        }
    }
    UpdateFollow();
}

// The body layer is looked up on its own, so part colours keep updating while the FE layer is
// closed.
void PlayerIndicator::UpdatePanels(const Unit& unit) {
    if (MenuLayer* fe = data_ != nullptr ? FindOpenLayer(data_->feLayer) : nullptr) {
        UpdateWeapons(fe, unit);
        UpdateEquipment(fe);
        UpdateFuel(fe, unit);
        UpdateLamps(fe, unit);
    }
    UpdateLives(unit);
}

void PlayerIndicator::UpdateWeapons(MenuLayer* layer, const Unit& unit) {
    for (int32_t i = 0; i < Player::kSlotCount; ++i) {
        const Weapon* weapon = unit.FindWeapon(Player::SlotName(i));
        // An empty slot is skipped, so its bones keep what they last showed.
        if (weapon == nullptr) {
            continue;
        }
        const WeaponBones& bones = kWeaponBones[i];
        layer->SetText(bones.ammo, "%d", weapon->GetAmmo());
        layer->SetBoneColor(bones.ammo, weapon->GetAmmo() > 0 ? kWhite : kRed);
        if (const WeaponData* data = weapon->GetData()) {
            layer->SetText(bones.name, "%s", data->GetParam().name.c_str());
            layer->SetBonePiece(bones.icon, data->GetParam().icon);
        }
    }
}

void PlayerIndicator::UpdateEquipment(MenuLayer* layer) {
    const ParamChain* chain = player_->GetParamChain();
    for (size_t i = 0; i < 2; ++i) {
        // Fewer than two items, or no chain, leaves null here, and the dashes and blank piece then
        // overwrite whatever an earlier item showed.
        const EquipData* item = chain != nullptr && i < chain->Items().size() ? chain->Items()[i] : nullptr;
        if (item != nullptr) {
            layer->SetText(kEquipBones[i].name, "%s", item->GetName().c_str());
            layer->SetBonePiece(kEquipBones[i].icon, item->GetIcon());
        } else {
            layer->SetText(kEquipBones[i].name, "%s", "----");
            layer->SetBonePiece(kEquipBones[i].icon, kBlank);
        }
    }
}

void PlayerIndicator::UpdateFuel(MenuLayer* layer, const Unit& unit) {
    const float f = unit.FuelRatio();
    // Rounded up, so a trace of fuel does not read as empty: 0.004 shows 1% and 0.123 shows 13%.
    layer->SetText(kFuel, "%.0f%%", std::ceil(f * 100.0f));
    layer->SetBoneColor(kFuel, FuelColor(f));
    layer->SetBoneScale(kFuelBar, 1.0f, f);
    // This bar stops at a quarter: a ratio of 0.6 scales it to 0.25, while 0.1 gives 0.1, the same
    // as the full bar.
    layer->SetBoneScale(kFuelBarR, 1.0f, f < 0.0f ? 0.0f : (f > 0.25f ? 0.25f : f));
}

void PlayerIndicator::UpdateLamps(MenuLayer* layer, const Unit& unit) {
    for (const Lamp& lamp : kLamps) {
        const UnitParts* part = unit.FindPart(lamp.part);
        if (part == nullptr) {
            continue;
        }
        const bool broken = part->GetLife() <= 0.0f;
        layer->SetText(lamp.bone, "%s", broken ? "NG" : "OK");
        layer->SetBoneColor(lamp.bone, broken ? kRed : kWhite);
    }
}

void PlayerIndicator::UpdateLives(const Unit& unit) {
    MenuLayer* body = data_ != nullptr ? FindOpenLayer(data_->bodyLayer) : nullptr;
    if (body == nullptr) {
        return;
    }
    for (const NameKey& name : kLifeParts) {
        const UnitParts* part = unit.FindPart(name);
        if (part == nullptr) {
            continue;
        }
        // Missing data gives 0, which LifeColor takes as full for a part that is still alive.
        const float maxLife = part->GetData() != nullptr ? part->GetData()->life : 0.0f;
        body->SetBoneColor(name, LifeColor(part->GetLife(), maxLife));
    }
}

// A unit is followed for a fixed number of frames: a time of 3 ends on the third update. An attack
// is followed without counting for as long as its link yields it; the count then starts, so the
// view lingers where the attack was last seen. The unit is asked first and wins when both are
// linked.
void PlayerIndicator::UpdateFollow() {
    if (!following_) {
        return;
    }
    if (const Unit* unit = followedUnit_.Get()) {
        if (eventView_ != nullptr) {
            const Tolm::Vec2 at = unit->GetCenter();
            eventView_->SetTarget(at.x, at.y);
        }
        if (--followTime_ <= 0) {
            // Unlinked before stopping, because FollowAttack refuses new attacks while a unit is
            // linked.
            followedUnit_.Unlink();
            StopFollow();
        }
    } else if (const Attack* attack = followedAttack_.Get()) {
        if (eventView_ != nullptr) {
            const Tolm::Vec2 at = attack->GetPosition();
            eventView_->SetTarget(at.x, at.y);
        }
    } else if (--followTime_ <= 0) {
        StopFollow();
    }
}

void PlayerIndicator::StopFollow() {
    if (menu_ != nullptr && data_ != nullptr) {
        menu_->CloseLayer(data_->cameraLayer);
    }
    if (eventView_ != nullptr) {
        eventView_->SetViewActive(0);
    }
    followTime_ = 0;
    following_ = false;
}

bool PlayerIndicator::IsHudHidden() const {
    const World* world = player_ != nullptr ? player_->GetWorld() : nullptr;
    const WorldPause* pause = world != nullptr ? world->FindTask<WorldPause>() : nullptr;
    return pause != nullptr && pause->IsHudHidden();
}

void PlayerIndicator::Draw() {
    if (menu_ != nullptr && !IsHudHidden()) {
        menu_->Draw();
    }
}

// True for the two long-range animations alone; any other animation on the layer gives false.
// PlayerControl holds the turn and the weapon slots while this is true.
bool PlayerIndicator::IsLongRangeAnimating() const {
    MenuLayer* fe = data_ != nullptr ? FindOpenLayer(data_->feLayer) : nullptr;
    auto* sprite = fe != nullptr ? dynamic_cast<SpriteFrameMenuSprite*>(fe->GetSprite()) : nullptr;
    if (sprite == nullptr) {
        return false;
    }
    SpriteFrame& frame = sprite->GetFrame();
    if (!frame.HasCurrentAnime() || frame.IsAnimeFinished()) {
        return false;
    }
    const NameKey anime = frame.GetAnimeName();
    // A sprite was found, so the layer was too, and that requires data_.
    return anime == data_->longOpenAnime || anime == data_->longCloseAnime;
}

// Without an open FE layer nothing happens, and the FE view is not switched either.
void PlayerIndicator::SetLongRange(bool on) {
    MenuLayer* fe = data_ != nullptr ? FindOpenLayer(data_->feLayer) : nullptr;
    if (fe == nullptr) {
        return;
    }
    fe->PlayAnime(on ? data_->longOpenAnime : data_->longCloseAnime, kLongRangeBlend);
    if (feView_ == nullptr) {
        return;
    }
    feView_->SetViewActive(on ? 1 : 0);
    const Unit* unit = player_->GetUnit();
    if (!on && unit != nullptr) {
        // Puts the view back on the craft, so the next opening starts there and not at the last
        // long-range target.
        SnapView(feView_, unit->GetPosition());
    }
}

void PlayerIndicator::SetLongRangeTarget(float x, float y) {
    if (feView_ != nullptr) {
        feView_->SetTarget(x, y);
    }
}

// Ignored while a unit is being followed. A newer attack replaces an older one and moves the view
// to itself.
void PlayerIndicator::FollowAttack(Attack* attack) {
    if (followedUnit_.Get() != nullptr || attack == nullptr) {
        return;
    }
    followedAttack_.Link(attack);
    BeginFollow(attack->GetPosition(), data_ != nullptr ? data_->attackSubCameraTime : 0);
}

// Takes over from a unit or attack already followed, since UpdateFollow asks for the unit first.
void PlayerIndicator::FollowUnit(Unit* unit, int32_t frames) {
    if (unit == nullptr) {
        return;
    }
    followedUnit_.Link(unit);
    BeginFollow(unit->GetCenter(), frames);
}

// The camera layer is opened only if it is not open yet, so a follow begun during another just
// moves the view and restarts the time.
void PlayerIndicator::BeginFollow(Tolm::Vec2 at, int32_t frames) {
    if (menu_ != nullptr && data_ != nullptr && !data_->cameraLayer.IsZero() &&
        FindOpenLayer(data_->cameraLayer) == nullptr) {
        menu_->OpenLayer(data_->cameraLayer);
    }
    if (eventView_ != nullptr) {
        eventView_->SetViewActive(1);
        SnapView(eventView_, at);
    }
    following_ = true;
    followTime_ = frames;
}

// A broken part gets its own dark red, apart from the orange of one that is nearly broken. Life 50
// of 100 lies halfway from orange to green, and 120 of 100 is capped at green.
Color PlayerIndicator::LifeColor(float life, float maxLife) {
    if (life <= 0.0f) {
        return kDarkRed;
    }
    // A part whose data gives no Life has nothing to divide by: alive reads as full.
    float r = maxLife > 0.0f ? life / maxLife : 1.0f;
    r = r > 1.0f ? 1.0f : r;
    return Tolm::LerpColor(kOrange, kGreen, r);
}

// 0.25 is still white, 0.2 is yellow, and 0.1 is already red. The upper limit matches the quarter
// at which UpdateFuel caps its second bar.
Color PlayerIndicator::FuelColor(float ratio) {
    if (ratio >= 0.25f) {
        return kWhite;
    }
    return ratio > 0.1f ? kYellow : kRed;
}

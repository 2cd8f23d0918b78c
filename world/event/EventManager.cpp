// EventManager: the mission's program, its actions and conditions, and the telops it opens.
#include "world/event/EventManager.h"

#include <algorithm>
#include <string>

#include "engine/data/ParamSet.h"
#include "engine/sound/Sound.h"
#include "framework/scene/BgmPlayer.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/state/StateMachine.h"
#include "world/core/World.h"
#include "world/enemy/Enemy.h"
#include "world/enemy/EnemyManager.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/event/Talk.h"
#include "world/event/Telop.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"
#include "world/mission/MissionData.h"
#include "world/player/Player.h"
#include "world/player/PlayerHud.h"
#include "world/unit/Unit.h"

namespace {

// Carries out a mission's event program. Start hands the mission's state table to a state machine
// with this object as listener; OnAction then performs what the program asks and OnCondition
// answers its tests. Other tasks are looked up in the world on every call, so an absent one leads
// to no action or a fixed answer. The telop list is shared with the talk queue, which opens and
// finds its window through this class.
const Tolm::NameKey kZero;

// Counts are written as numbers and truncated toward zero.
int32_t CountOf(const Tolm::ParamSet& params, const char* name) {
    return static_cast<int32_t>(params.GetFloat(name, 0.0f));
}

}  // namespace

EventManager::EventManager(World* world) : WorldTask(world, kTaskId) {}

EventManager::~EventManager() {
    // The talk and the program look at telops; they go first.
    talk_.reset();
    // Left to the implicit order, members would go in reverse of their declaration: talk_,
    // telops_, then states_. The program would then outlive the telops, so the order is spelled
    // out.
    states_.reset();
    telops_.clear();
}

void EventManager::Start(const MissionData* mission) {
    if (mission == nullptr) {
        return;
    }
    // Set before the program can act, because telop and enemy data are looked up through it. The
    // state machine also receives the address of the mission's table, so the mission must outlive
    // this task's use of it.
    mission_ = mission;
    states_ = std::make_unique<StateMachine>();
    states_->Init(&mission->GetStateTable(), this);
    talk_ = std::make_unique<TalkQueue>(this);
}

void EventManager::Update() {
    if (states_ != nullptr) {
        // The program steps first, so a telop opened by an action here gets its first update in
        // the same frame.
        states_->Update();
    }
    if (talk_ != nullptr) {
        talk_->Update();
    }
    // By index: nothing opens a telop from here, but the list is cheap to walk so.
    for (size_t i = 0; i < telops_.size(); ++i) {
        telops_[i]->Update();
    }
    // Destroys the closed telops, so a pointer from FindTelop must not be kept across updates. The
    // talk queue and the "TelopEnd" condition both take a telop's absence as the sign that it has
    // ended.
    std::erase_if(telops_, [](const std::unique_ptr<Telop>& telop) { return telop->IsClosed(); });
}

void EventManager::Draw() {
    for (const auto& telop : telops_) {
        telop->Draw();
    }
}

void EventManager::OpenTelop(const Tolm::NameKey& data, const Tolm::NameKey& name) {
    const TelopData* telopData = mission_ != nullptr ? mission_->FindTelopData(data) : nullptr;
    if (telopData == nullptr) {
        return;
    }
    auto telop = std::make_unique<Telop>(this);
    telop->Setup(*telopData, name.IsZero() ? data : name);
    // Names are not checked for duplicates. FindTelop walks from the front, so the earliest one
    // still open answers to a shared name.
    telops_.push_back(std::move(telop));
}

Telop* EventManager::FindTelop(const Tolm::NameKey& name) const {
    for (const auto& telop : telops_) {
        if (telop->GetName() == name) {
            return telop.get();
        }
    }
    return nullptr;
}

bool EventManager::InArea(float x, float y, const Tolm::ParamSet& params) const {
    const Map* map = world_->FindTask<Map>();
    const MapPointData* point = map != nullptr ? map->FindPoint(params.GetName("Point", kZero)) : nullptr;
    if (point == nullptr) {
        return false;
    }
    const Tolm::Vec2 d = map->GetAnchorPosition(point).GetTranslation() - Tolm::Vec2{x, y};
    const float range = params.GetFloat("Range", 0.0f);
    if (params.GetBool("Horizontal", false)) {
        return (d.x < 0.0f ? -d.x : d.x) <= range;
    }
    // Comparing squares saves the root, and the edge counts as inside: an offset of (3, 4) with
    // Range 5 gives 25 <= 25. With "Horizontal" only the 3 would be compared.
    return d.x * d.x + d.y * d.y <= range * range;
}

// The fourth character weighs most, so the order is not alphabetical: "AAAB" gives 0x42414141,
// which is above "BAAA" with 0x41414142.
int32_t EventManager::PriorityOf(const Tolm::ParamSet& params) {
    // A number is held as a float, not a name, and so gives the zero key.
    return static_cast<int32_t>(params.GetName("Priority", kZero).word0);
}

void EventManager::SpawnEnemy(const Tolm::ParamSet& params) {
    const Map* map = world_->FindTask<Map>();
    EnemyManager* enemies = world_->FindTask<EnemyManager>();
    const MapPointData* point = map != nullptr ? map->FindPoint(params.GetName("Point", kZero)) : nullptr;
    const EnemyData* data = mission_ != nullptr ? mission_->FindEnemy(params.GetName("Data", kZero)) : nullptr;
    // Everything is checked before anything is built, so a missing point, enemy data or manager
    // spawns nothing.
    if (point == nullptr || data == nullptr || enemies == nullptr) {
        return;
    }
    Tolm::Matrix start = map->GetAnchorPosition(point);
    // The offset is added to the anchor's translation as it stands, not turned by the anchor's
    // matrix: an anchor at (100, 50) with Offset (-20, 0) starts the enemy at (80, 50). The rest
    // of the matrix is kept.
    const Tolm::Vec2 at = start.GetTranslation() + params.GetPoint("Offset", 0.0f, 0.0f);
    start.SetTranslation(at.x, at.y);
    // The map point's own direction holds unless "Dir" is exactly "Left" or "Right"; other text
    // leaves it alone.
    int32_t facing = point->direction;
    const Tolm::NameKey dir = params.GetName("Dir", kZero);
    if (dir == Tolm::NameKey("Left")) {
        facing = 0;
    } else if (dir == Tolm::NameKey("Right")) {
        facing = 1;
    }
    auto enemy = std::make_unique<Enemy>(enemies);
    enemy->Setup(data, start, facing);
    enemy->SetName(params.GetName("Name", kZero));
    // Ownership passes to the manager here, so setup and naming must come before; enemy is null
    // afterwards.
    enemies->Add(std::move(enemy), PriorityOf(params));
}

Unit* EventManager::EnemyUnit(const Tolm::NameKey& name) const {
    const EnemyManager* enemies = world_->FindTask<EnemyManager>();
    const Enemy* enemy = enemies != nullptr ? enemies->FindEnemy(name) : nullptr;
    return enemy != nullptr ? enemy->GetUnit() : nullptr;
}

SpriteFrame* EventManager::PlayerSprite() const {
    const Player* player = world_->FindTask<Player>();
    const Unit* unit = player != nullptr ? player->GetUnit() : nullptr;
    return unit != nullptr ? unit->GetSprite() : nullptr;
}

// Picks the action by name and reads its parameters on the spot. An unknown name, or a target that
// is not there, does nothing and is not logged.
void EventManager::OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) {
    if (name == Tolm::NameKey("Enemy")) {
        SpawnEnemy(params);
    } else if (name == Tolm::NameKey("Telop")) {
        OpenTelop(params.GetName("Data", kZero), params.GetName("Name", kZero));
    } else if (name == Tolm::NameKey("TelopText")) {
        // Works only while the telop is in the list, so the program must open it first.
        if (Telop* telop = FindTelop(params.GetName("Name", kZero))) {
            telop->SetText(params.GetName("Bone", kZero), params.GetText("Text", ""));
        }
    } else if (name == Tolm::NameKey("Talk")) {
        if (talk_ != nullptr) {
            // A missing Interval or Wait arrives as 0, which Push replaces with the mission's own
            // setting.
            talk_->Push(params.GetText("TalkerText", ""), params.GetText("Text", ""),
                        params.GetColor("TalkerColor", Tolm::Color()), CountOf(params, "Interval"),
                        CountOf(params, "Wait"));
        }
    } else if (name == Tolm::NameKey("PlayerAnime")) {
        if (SpriteFrame* sprite = PlayerSprite()) {
            sprite->Play(params.GetName("Name", kZero), CountOf(params, "Intp"));
        }
    } else if (name == Tolm::NameKey("EnemyCamera")) {
        Player* player = world_->FindTask<Player>();
        // Both the enemy's unit and the player are needed; without either the camera request is
        // dropped.
        if (Unit* unit = EnemyUnit(params.GetName("Name", kZero)); unit != nullptr && player != nullptr) {
            if (PlayerIndicator* indicator = player->GetIndicator()) {
                indicator->FollowUnit(unit, CountOf(params, "Time"));
            }
        }
    } else if (name == Tolm::NameKey("DestroyEnemy")) {
        if (Unit* unit = EnemyUnit(params.GetName("Name", kZero))) {
            unit->WreckAllParts();
        }
    } else if (name == Tolm::NameKey("Achieve")) {
        if (EvaluationManager* evaluation = world_->FindTask<EvaluationManager>()) {
            evaluation->RaiseAchievement();
        }
    } else if (name == Tolm::NameKey("PlayBGM")) {
        if (BgmPlayer* music = world_->GetContext().music) {
            music->Play(params.GetText("Path", "").c_str(), params.GetFloat("Vol", 0.0f));
        }
    } else if (name == Tolm::NameKey("FadeBGM")) {
        if (BgmPlayer* music = world_->GetContext().music) {
            music->FadeOut(CountOf(params, "Time"));
        }
    } else if (name == Tolm::NameKey("Clear") || name == Tolm::NameKey("GameOver")) {
        // The action's name itself is handed on, so it tells the world which of the two endings
        // was reached.
        world_->Exit(name);
    }
}

// Without an enemy manager "AllDefeat" is false but "AllDelete" is true: the first needs a manager
// to confirm it, the second only needs nothing to be left.
bool EventManager::OnCondition(const Tolm::NameKey& name, const Tolm::ParamSet& params) {
    const EnemyManager* enemies = world_->FindTask<EnemyManager>();
    if (name == Tolm::NameKey("AllDefeat")) {
        return enemies != nullptr && enemies->AllDefeated();
    }
    if (name == Tolm::NameKey("AllDelete")) {
        return enemies == nullptr || enemies->AllDeleted();
    }
    if (name == Tolm::NameKey("DefeatEnemy")) {
        const Enemy* enemy = enemies != nullptr ? enemies->FindEnemy(params.GetName("Name", kZero)) : nullptr;
        // An enemy that cannot be found counts as defeated, so the answer stays true after it is
        // removed. It is also true for a name not spawned yet, so the spawn has to come before
        // this test.
        return enemy == nullptr || !enemy->IsAlive();
    }
    if (name == Tolm::NameKey("DeleteEnemy")) {
        // Stricter than "DefeatEnemy": a dead enemy still held by the manager keeps this false.
        return enemies == nullptr || enemies->FindEnemy(params.GetName("Name", kZero)) == nullptr;
    }
    if (name == Tolm::NameKey("EnemyNum")) {
        const int32_t alive = enemies != nullptr ? enemies->CountAlive() : 0;
        // Tests for at most Num: with Num 2, two living enemies pass and three do not. Without Num
        // none may be left alive.
        return static_cast<float>(alive) <= params.GetFloat("Num", 0.0f);
    }
    if (name == Tolm::NameKey("EnemyPoint")) {
        const Enemy* enemy = enemies != nullptr ? enemies->FindEnemy(params.GetName("Name", kZero)) : nullptr;
        // A dead enemy never counts as having reached the point, even if it lies within range.
        if (enemy == nullptr || !enemy->IsAlive()) {
            return false;
        }
        const Tolm::Vec2 at = enemy->GetUnit()->GetPosition();
        return InArea(at.x, at.y, params);
    }
    const Player* player = world_->FindTask<Player>();
    const Unit* playerUnit = player != nullptr ? player->GetUnit() : nullptr;
    if (name == Tolm::NameKey("PlayerPoint")) {
        return playerUnit != nullptr && InArea(playerUnit->GetPosition().x, playerUnit->GetPosition().y, params);
    }
    if (name == Tolm::NameKey("PlayerGround")) {
        return playerUnit != nullptr && playerUnit->IsOnGround();
    }
    if (name == Tolm::NameKey("PlayerDead")) {
        // A missing player task counts as dead, whereas the two player conditions above are false
        // without a unit.
        return player == nullptr || player->IsDead();
    }
    if (name == Tolm::NameKey("Fade")) {
        return world_->IsFading();
    }
    if (name == Tolm::NameKey("TelopEnd")) {
        // True before the telop is opened as well as after it is gone. Closed telops are removed
        // at the end of Update, so the program sees the end on its next step.
        return FindTelop(params.GetName("Name", kZero)) == nullptr;
    }
    if (name == Tolm::NameKey("TalkEnd")) {
        return talk_ == nullptr || talk_->IsIdle();
    }
    return false;
}

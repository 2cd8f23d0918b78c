// World: the start of a mission, its frame, its exit and its teardown.
#include "world/core/World.h"

#include <algorithm>

#include "engine/system/Log.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/ScreenFade.h"
#include "world/attack/AttackManager.h"
#include "world/camera/CameraManager.h"
#include "world/core/ControllerManager.h"
#include "world/core/PlaceholderTask.h"
#include "world/core/Texts.h"
#include "world/core/WorldData.h"
#include "world/core/WorldPause.h"
#include "world/enemy/EnemyManager.h"
#include "world/evaluation/EvaluationManager.h"
#include "world/event/EventManager.h"
#include "world/map/Map.h"
#include "world/map/MapData.h"
#include "world/mission/MissionData.h"
#include "world/mission/MissionRecords.h"
#include "world/player/Player.h"
#include "world/player/PlayerData.h"
#include "world/player/Texts.h"
#include "world/unit/UnitManager.h"

namespace {

// Builds a mission from its setup, runs its tasks frame by frame and takes them down again. Start
// loads the mission and player resources, creates the tasks and sorts them by id; Update and Draw
// walk that list, and FindTask searches it so that tasks can reach one another. Exit stores a code
// and starts a fade out: from the next frame the tasks stand still while the fade runs on, and
// IsFinished turns true when it ends. Tasks use data held by the resources, so teardown destroys
// the tasks first.
constexpr int kFadePriority = 10000;
constexpr int kFadeFrames = 25;
constexpr uint32_t kFadeBlack = 0xFF000000u;

}  // namespace

World::World(const WorldContext& context) : context_(context) {}

World::~World() {
    DestroyTasks();
    context_.SetClipCursor(false);
    fade_.reset();
    ReleaseResources();
}

void World::DestroyTasks() {
    // Reverse id order: the player frees data that units and attacks still use.
    // Each leaves the list before it goes, so it never finds itself or a later task.
    while (!tasks_.empty()) {
        std::unique_ptr<WorldTask> task = std::move(tasks_.back());
        tasks_.pop_back();
        task.reset();
    }
}

void World::ReleaseResources() {
    // The data pointers belong to these resources and are cleared with them. Nulling both makes a
    // second call harmless, as when the destructor follows a failed Start.
    if (playerResource_ != nullptr) {
        playerResource_->Release();
        playerResource_ = nullptr;
    }
    playerData_ = nullptr;
    if (missionResource_ != nullptr) {
        missionResource_->Release();
        missionResource_ = nullptr;
    }
    missionData_ = nullptr;
}

bool World::Start(const WorldData* data, const MissionSetup* setup) {
    worldData_ = data;
    setup_ = setup;
    if (context_.interfere != nullptr) {
        context_.interfere->Load(kInterfereTablePath);
    }
    const char* missionPath = setup != nullptr ? setup->missionPath.c_str() : "";
    // Clears what an earlier Start left behind, tasks before the resources they read.
    DestroyTasks();
    ReleaseResources();
    MissionResource* mission = nullptr;
    if (context_.resources != nullptr && setup != nullptr) {
        mission = GetMissionResource(*context_.resources, missionPath);
    }
    // A resource can come back without data; its reference still has to be given back. Past this
    // check context_.resources and setup are known to be non-null, since mission stays null
    // without them.
    if (mission == nullptr || mission->Get() == nullptr) {
        Tolm::WriteLog(worldtext::MissionLoadFailed, missionPath);
        if (mission != nullptr) {
            mission->Release();
        }
        return false;
    }
    missionResource_ = mission;
    missionData_ = mission->Get();
    // The player file (kind 4): the mission is flown with its craft, so both must load.
    PlayerResource* player = GetPlayerResource(*context_.resources, setup->playerPath.c_str());
    if (player == nullptr || player->Get() == nullptr || player->Get()->GetUnitData() == nullptr) {
        Tolm::WriteLog(player == nullptr ? playertext::NoPlayer : playertext::NoUnit, setup->playerPath.c_str());
        if (player != nullptr) {
            player->Release();
        }
        // The mission is already stored in missionResource_, so this gives its reference back too.
        ReleaseResources();
        return false;
    }
    playerResource_ = player;
    playerData_ = player->Get();

    // Created in this order (the map places the player's start), then sorted by id.
    auto pause = std::make_unique<WorldPause>(this);
    const MenuData* pauseMenu = data != nullptr ? data->FindPauseMenu() : nullptr;
    // Only a menu that was named but not found is logged; either way the mission starts, with a
    // null menu.
    if (pauseMenu == nullptr && data != nullptr && !data->GetPauseMenuKey().IsZero()) {
        Tolm::WriteLog(worldtext::PauseMenuMissing, data->GetPauseMenuKey().ToString().c_str());
    }
    pause->SetMenu(pauseMenu);
    AddTask(std::move(pause));

    auto controller = std::make_unique<ControllerManager>(this);
    controller->CreateManualController();
    AddTask(std::move(controller));

    // The player starts on the map's player point, placed on its ground.
    auto map = std::make_unique<Map>(this);
    const MapData* mapData = missionData_->GetMapData();
    map->Setup(mapData);
    const MapPointData* point = mapData != nullptr ? map->FindPoint(mapData->GetPlayerPoint()) : nullptr;
    playerStart_ = map->GetAnchorPosition(point);
    AddTask(std::move(map));
    // Checked after the map has joined the list, so DestroyTasks takes it down together with the
    // pause and the controller.
    if (point == nullptr) {
        Tolm::WriteLog(worldtext::PlayerPointMissing, missionPath);
        DestroyTasks();
        ReleaseResources();
        return false;
    }
    const Tolm::Vec2 startPosition = playerStart_.GetTranslation();

    auto events = std::make_unique<EventManager>(this);
    events->Start(missionData_);
    AddTask(std::move(events));

    auto evaluation = std::make_unique<EvaluationManager>(this);
    evaluation->Start(missionData_);
    AddTask(std::move(evaluation));

    auto cameras = std::make_unique<CameraManager>(this);
    auto mainView = std::make_unique<CameraView>(cameras.get());
    // Static because the view keeps the pointer and reads it every frame. The parameters inside
    // data must outlive the view for the same reason.
    static const CameraParam kDefaultCamera;
    mainView->Setup(data != nullptr ? &data->GetCameraParam() : &kDefaultCamera, Tolm::NameKey("Main"), startPosition.x,
                    startPosition.y, false);
    // GetFieldRect looks the map up among the tasks, so the map has to be added before this.
    mainView->SetClampRect(Tolm::SnapRect(GetFieldRect()));
    cameras->AddView(std::move(mainView));
    AddTask(std::move(cameras));

    AddTask(std::make_unique<UnitManager>(this));
    // Its constructor looks up the other tasks while the player is not in the list yet; its Update
    // looks them up again each pass.
    AddTask(std::make_unique<AttackManager>(this));
    auto playerTask = std::make_unique<Player>(this);
    playerTask->Setup(playerData_, &setup->loadout, playerStart_, point->direction);
    AddTask(std::move(playerTask));
    AddTask(std::make_unique<EnemyManager>(this));
    SortTasks();

    fade_ = std::make_unique<ScreenFade>(kFadePriority);
    fade_->FadeIn(kFadeFrames, kFadeBlack);
    context_.SetClipCursor(true);
    return true;
}

void World::AddTask(std::unique_ptr<WorldTask> task) {
    if (task != nullptr) {
        tasks_.push_back(std::move(task));
    }
}

void World::SortTasks() {
    // A stable sort keeps tasks of equal id in the order they were added. The controller (1) thus
    // runs before the camera (2), though the camera was added after the map.
    std::stable_sort(tasks_.begin(), tasks_.end(),
                     [](const auto& a, const auto& b) { return a->GetTaskId() < b->GetTaskId(); });
}

void World::Update() {
    if (fade_ != nullptr) {
        fade_->Update();
    }
    // Tested once per frame, after the fade has advanced: when a task calls Exit during the pass,
    // the tasks behind it still run in that frame.
    if (!exitCode_.IsZero()) {
        return;
    }
    // By index: a task may add to the world while it runs.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        // The raw pointer stays good if the list grows during Update, because only the owning
        // pointers move, not the tasks.
        WorldTask* task = tasks_[i].get();
        task->Update();
        if (task->BlocksLaterTasks()) {
            break;
        }
    }
}

void World::Draw() {
    // Every task draws, including those that a blocking task kept from updating.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        tasks_[i]->Draw();
    }
    if (fade_ != nullptr) {
        fade_->Draw();
    }
}

void World::Exit(const Tolm::NameKey& code) {
    // The code must not be zero, since zero stands for no exit. A later call replaces the code and
    // starts the fade out again.
    exitCode_ = code;
    if (fade_ == nullptr) {
        fade_ = std::make_unique<ScreenFade>(kFadePriority);
    }
    fade_->FadeOut(kFadeFrames, kFadeBlack);
}

bool World::IsFinished() const {
    return !exitCode_.IsZero() && (fade_ == nullptr || fade_->IsFinished());
}

bool World::IsFading() const {
    return fade_ != nullptr && fade_->GetMode() != ScreenFade::kOff;
}

WorldTask* World::FindTask(int32_t id) const {
    for (const auto& task : tasks_) {
        if (task->GetTaskId() == id) {
            return task.get();
        }
    }
    return nullptr;
}

void World::FillEvaluation(MissionEvaluation* evaluation, bool cleared) const {
    // Without an evaluation task the caller's record is left untouched.
    if (const EvaluationManager* manager = FindTask<EvaluationManager>()) {
        manager->Result(evaluation, cleared);
    }
}

CameraView* World::GetPlayerCamera() const {
    const CameraManager* cameras = FindTask<CameraManager>();
    return cameras != nullptr ? cameras->FindMainView() : nullptr;
}

Tolm::Rect World::GetFieldRect() const {
    const Map* map = FindTask<Map>();
    return map != nullptr ? map->GetFieldRect() : Tolm::Rect();
}

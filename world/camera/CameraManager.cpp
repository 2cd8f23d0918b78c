// CameraManager: owns the cameras and moves each once per frame.
#include "world/camera/CameraManager.h"

#include <utility>

// Keeps the camera views in a list it owns and updates them in the order they were added. Both
// searches walk that list and return the first match, so when two views share a name, FindView
// reaches only the earlier one.
CameraManager::CameraManager(World* world) : WorldTask(world, kTaskId) {}

CameraManager::~CameraManager() = default;

void CameraManager::AddView(std::unique_ptr<CameraView> view) {
    if (view != nullptr) {
        views_.push_back(std::move(view));
    }
}

CameraView* CameraManager::FindMainView() const {
    for (const auto& view : views_) {
        if (!view->IsSubView()) {
            return view.get();
        }
    }
    return nullptr;
}

CameraView* CameraManager::FindView(const Tolm::NameKey& name) const {
    for (const auto& view : views_) {
        if (view->GetName() == name) {
            return view.get();
        }
    }
    return nullptr;
}

void CameraManager::Update() {
    for (const auto& view : views_) {
        view->Update();
    }
}

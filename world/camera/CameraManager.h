// CameraManager (task 2): the mission's cameras, each moved once per frame in the order added.
#pragma once

#include <memory>
#include <vector>

#include "world/camera/CameraView.h"
#include "world/core/WorldTask.h"

class CameraManager : public WorldTask {
public:
    static constexpr int32_t kTaskId = kTaskCamera;

    explicit CameraManager(World* world);
    ~CameraManager() override;

    // The manager owns the view from now on.
    void AddView(std::unique_ptr<CameraView> view);
    // The first view, in the order added, on the main view; null without one.
    CameraView* FindMainView() const;
    // The first view of the name; null without one.
    CameraView* FindView(const Tolm::NameKey& name) const;
    const std::vector<std::unique_ptr<CameraView>>& GetViews() const { return views_; }

    void Update() override;
    void Draw() override {}

private:
    std::vector<std::unique_ptr<CameraView>> views_;
};

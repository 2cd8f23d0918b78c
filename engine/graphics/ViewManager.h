// ViewManager: owns the main view and the named sub views, and carries them across a device reset.
#pragma once

#include <memory>

#include "engine/core/NameKey.h"
#include "engine/graphics/DeviceResetListener.h"
#include "engine/graphics/View.h"

namespace Tolm {

class ViewManager : public DeviceResetListener {
public:
    ViewManager();
    ~ViewManager() override;

    // Makes the main view (replacing an existing one) of the given size; false, logged, on failure.
    bool Init(float width, float height);

    // Null for a negative index, the i-th sub view in NameKey order below the sub-view count, else the main view.
    View* GetView(int index);
    int GetSubViewCount() const { return static_cast<int>(subViews_.size()); }
    MainView* GetMainView() { return mainView_.get(); }
    SubView* FindSubView(const NameKey& name);
    // False when the name exists (that view untouched) or a texture cannot be made (nothing added).
    bool AddSubView(const NameKey& name, float width, float height);

    void OnDeviceLost() override;
    void OnDeviceReset() override;

private:
    std::unique_ptr<MainView> mainView_;
    NameKeyMap<std::unique_ptr<SubView>> subViews_;
    // GetView walks the map in order; this remembers where, so the per-frame walk stays linear.
    int cachedIndex_ = -1;
    NameKeyMap<std::unique_ptr<SubView>>::iterator cachedIt_;
};

}  // namespace Tolm

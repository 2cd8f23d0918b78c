// EndingScene: the ending menu under its own fade, the Ending flag saved on the way to the result.
#include "frontend/scene/EndingScene.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "engine/sound/Sound.h"
#include "engine/system/System.h"
#include "engine/system/Window.h"
#include "framework/app/GameRoot.h"
#include "framework/menu/Menu.h"
#include "framework/scene/BgmPlayer.h"
#include "framework/scene/ScreenFade.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/scene/ResultScene.h"

namespace {

constexpr int kFadePriority = 10000;
// Shared by the music and the screen, whose fades start together in OnLayerNotify.
constexpr int kFadeFrames = 60;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// The ending draws in window pixels: the main view looks at the window itself.
void ResetMainView() {
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    Tolm::ViewManager* views = graphics != nullptr ? graphics->GetViewManager() : nullptr;
    Tolm::View* view = views != nullptr ? views->GetMainView() : nullptr;
    if (view == nullptr) {
        return;
    }
    const Tolm::Window* window = Tolm::System::GetWindow();
    // Without a window the view rectangle is empty, but the camera is still reset.
    const float width = window != nullptr ? static_cast<float>(static_cast<int>(window->GetWidth())) : 0.0f;
    const float height = window != nullptr ? static_cast<float>(static_cast<int>(window->GetHeight())) : 0.0f;
    view->SetCamera(Tolm::kIdentityMatrix);
    view->SetViewRect(Tolm::Rect{0.0f, 0.0f, width, height});
}

}  // namespace

EndingScene::EndingScene(const MissionResult& result) : MenuScene("Ending", "Data/Menu/Ending.ndx") {
    result_.Copy(result);
}

EndingScene::~EndingScene() = default;

// The flags are cleared so that the scene can be entered again after an exit. Update uses fade_
// unchecked, so Enter has to come first.
void EndingScene::Enter(Scene* /*previous*/) {
    exiting_ = false;
    leaving_ = false;
    EnterMenu();
    fade_ = std::make_unique<ScreenFade>(kFadePriority);
    ClearToBlack();
    ResetMainView();
}

void EndingScene::Update() {
    fade_->Update();
    fade_->Draw();
    Menu* menu = GetMenu();
    if (menu == nullptr) {
        return;
    }
    menu->Update();
    // Two ways out: the menu ends by itself, or the exit fade has run its course. exiting_ is
    // tested along with the fade so that only a fade begun by OnLayerNotify counts, and leaving_
    // keeps the save and the scene change from happening twice.
    if (!leaving_ && (menu->IsFinished() || (exiting_ && fade_->IsFinished()))) {
        leaving_ = true;
        if (SaveData* save = GetSave()) {
            // The flag goes in before the write, so the file carries it; OnLayerNotify accepts
            // "Skip" only when it is set.
            save->SetEnding();
            save->Save();
        }
        Change(new ResultScene(result_));
    }
    menu->Draw();
}

void EndingScene::OnLayerNotify(MenuLayer* /*layer*/, const Tolm::NameKey& name, float /*param*/) {
    const SaveData* save = GetSave();
    const bool skip = name.EqualsString("Skip") && save != nullptr && save->IsEnding();
    // Once the exit has begun, further notifications are ignored, so a repeated "Exit" does not
    // start the fades over.
    if (exiting_ || !(name.EqualsString("Exit") || skip)) {
        return;
    }
    GameRoot* root = GetGameRoot();
    // Without a game root or a music player only the music fade is lost; the screen still fades
    // and the scene still ends.
    if (BgmPlayer* music = root != nullptr ? root->GetBgmPlayer() : nullptr) {
        music->FadeOut(kFadeFrames);
    }
    fade_->FadeOut(kFadeFrames, kOpaqueBlack);
    // Nothing changes scene here: Update does so once the fade reports that it is finished.
    exiting_ = true;
}

// What each screen's scene writes into its menu, with sample values, so a screen is drawn as the
// player sees it; and the frames and keys that lead there.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "framework/menu/Menu.h"
#include "tests/framework/menu/MenuTestKit.h"

namespace screens {

// The running menu, its input, and the frames it plays.
class Driver {
public:
    virtual ~Driver() = default;
    virtual Menu& GetMenu() = 0;
    virtual menutest::ScriptedEnvironment& Input() = 0;
    // Updates, draws and renders n frames.
    virtual void Frames(int n) = 0;

    // What a scene does besides its menu each frame: after the menu's update, and after its draw.
    std::function<void()> afterUpdate;
    std::function<void()> afterDraw;
};

void OpeningPrologue(Driver& d);
void OpeningLogo(Driver& d);
void Title(Driver& d);
void SelectTop(Driver& d);
void SelectWeapon(Driver& d);
void SelectEquip(Driver& d);
void SelectTech(Driver& d);
void SelectTechConf(Driver& d);
void Debriefing(Driver& d);
void Ending(Driver& d);
void EndingLogo(Driver& d);
void Pause(Driver& d);
void PauseConfirm(Driver& d);
void Hud(Driver& d);
void HudLongRange(Driver& d);

}  // namespace screens

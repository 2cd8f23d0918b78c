// The installed menu environment and colour picker.
#include "framework/menu/MenuEnvironment.h"

#include "framework/menu/GameMenuEnvironment.h"
#include "framework/menu/MenuColorDialog.h"

namespace {
MenuEnvironment* g_environment = nullptr;
MenuColorPicker* g_picker = nullptr;

// The game's own, made on first use; without an engine they read nothing and cancel at once.
GameMenuEnvironment& GameEnvironment() {
    static GameMenuEnvironment environment;
    return environment;
}
MenuColorDialog& GameDialog() {
    static MenuColorDialog dialog;
    return dialog;
}
}  // namespace

void SetMenuEnvironment(MenuEnvironment* environment) {
    g_environment = environment;
}

MenuEnvironment& GetMenuEnvironment() {
    return g_environment != nullptr ? *g_environment : GameEnvironment();
}

void SetMenuColorPicker(MenuColorPicker* picker) {
    g_picker = picker;
}

MenuColorPicker* GetMenuColorPicker() {
    return g_picker != nullptr ? g_picker : &GameDialog();
}

// The installed menu environment and colour picker.
#include "framework/menu/MenuEnvironment.h"

namespace {
NullMenuEnvironment g_nullEnvironment;
MenuEnvironment* g_environment = nullptr;
MenuColorPicker* g_picker = nullptr;
}  // namespace

void SetMenuEnvironment(MenuEnvironment* environment) {
    g_environment = environment;
}

MenuEnvironment& GetMenuEnvironment() {
    return g_environment != nullptr ? *g_environment : g_nullEnvironment;
}

void SetMenuColorPicker(MenuColorPicker* picker) {
    g_picker = picker;
}

MenuColorPicker* GetMenuColorPicker() {
    return g_picker;
}

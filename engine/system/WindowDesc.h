// WindowDesc: the start-up record that the program hands to System::Create.
#pragma once

namespace Tolm {

struct WindowDesc {
    const char* title = "";  // Shift-JIS; also the caption
    float width = 0.0f;
    float height = 0.0f;
    bool fullScreen = false;
    int icon = 0;
    int smallIcon = 0;
    int cursor = 0;
};

}  // namespace Tolm

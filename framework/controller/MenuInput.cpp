// MenuInput: the OR of every configured record's menu keys and directions.
#include "framework/controller/MenuInput.h"

#include "framework/config/Config.h"
#include "framework/controller/BindingBits.h"
#include "framework/controller/InputSource.h"

// Record i is paired with pad i, and the first record whose key or button matches ends the search.
// The range test must come first because menuKey indexes both menuKeys and padMenuButtons.
bool MenuInput::IsKey(int menuKey, int mode) const {
    const Config* config = GetConfig();
    if (config == nullptr || menuKey < 0 || menuKey >= kMenuKeyCount) {
        return false;
    }
    const InputSource& input = GetInputSource();
    for (int i = 0; i < config->GetControllerCount(); ++i) {
        const ControllerConfig& record = config->GetController(i);
        if (input.GetKey(record.menuKeys[menuKey], mode)) {
            return true;
        }
        // HasPad comes first, so a record with no pad behind it still counts through its keyboard
        // key.
        if (input.HasPad(i) && input.GetPadButton(i, record.padMenuButtons[menuKey], mode)) {
            return true;
        }
    }
    return false;
}

bool MenuInput::IsAnyKey(int mode) const {
    return IsKey(kMenuOk, mode) || IsKey(kMenuCancel, mode) || IsKey(kMenuPause, mode);
}

ControlBits MenuInput::GetDirectionBits(int mode) const {
    const Config* config = GetConfig();
    if (config == nullptr) {
        return 0;
    }
    const InputSource& input = GetInputSource();
    ControlBits bits = 0;
    for (int i = 0; i < config->GetControllerCount(); ++i) {
        // Records are merged, not ranked: if record 0 holds one direction and record 1 the
        // opposite one, both bits are set.
        bits |= DirectionBits(config->GetController(i), input, i, mode);
    }
    return bits;
}

bool MenuInput::IsDirection(int bit, int mode) const {
    return bit >= 0 && bit < 8 && (GetDirectionBits(mode) & BitMask(bit)) != 0;
}

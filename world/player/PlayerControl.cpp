// PlayerControl: one poll of the player's controls, the long-range mode and the weapon slots.
#include "world/player/PlayerControl.h"

void PlayerControl::Poll() {}
void PlayerControl::SetLongRange(bool on) {
    longRange_ = on;
}
void PlayerControl::RefreshReady() {}
bool PlayerControl::SlotMayAct(int32_t, Weapon*) {
    return false;
}
float PlayerControl::InverseLerp(float value, float from, float to) {
    if (to == from) {
        return value < from ? 0.0f : 1.0f;
    }
    float t = (value - from) / (to - from);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
void PlayerControl::PollCamera(Tolm::Vec2) {}
void PlayerControl::PollSlots() {}

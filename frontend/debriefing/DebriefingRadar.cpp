// DebriefingRadar: bounds, the speed combo, the replay step, blip looks, fading, the trail cap and drawing.
#include "frontend/debriefing/DebriefingRadar.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/graphics/DrawItem.h"
#include "engine/math/Matrix.h"
#include "framework/menu/MenuData.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "framework/menu/MenuSprite.h"
#include "world/mission/MissionRecords.h"

namespace {

// Replays a mission's recorded events as coloured blips that scroll with the player's position.
// Setup takes the bounds from the recorded events and calls Reset; each Step then feeds replay
// frames through AddBlip into live_, updates trail and live blips, and lets Settle move finished
// ones into trails_. Draw uses the positions and colours that the last Step left in the blips, so
// it belongs after Step. Blip positions are kept in units of the bounds' height and become screen
// positions in RadarBlip::Update.
struct BlipLook {
    uint8_t red, green, blue, startAlpha;
    int endAlpha;
    int lifetime;
    float size;
    float rotation;
};

constexpr float kQuarterTurn = 0.7853982f;
// Indexed by event type, so the row order must match the type numbers. A blip with end alpha 0
// vanishes when its lifetime is over; one above 0 settles into a trail, which here happens for
// types 0, 1, 4 and 7.
constexpr BlipLook kLooks[DebriefingRadar::kTypeCount] = {
    {96, 128, 255, 160, 32, 120, 4.0f, kQuarterTurn},  // player position
    {64, 255, 64, 128, 32, 120, 3.0f, 0.0f},           // radar contact: ground
    {255, 255, 64, 160, 0, 60, 5.0f, 0.0f},            // radar contact: map object
    {255, 128, 0, 160, 0, 90, 5.0f, 0.0f},             // radar contact: the other side
    {64, 128, 255, 160, 64, 60, 3.0f, 0.0f},           // radar contact: the player's side
    {192, 0, 0, 160, 0, 60, 6.0f, 0.0f},               // shot
    {255, 32, 0, 96, 0, 30, 3.0f, 0.0f},               // attack of the player's side
    {255, 0, 64, 160, 128, 60, 10.0f, kQuarterTurn},   // unit destroyed
};
// For types outside the table. With an end alpha of 0 such a blip can't settle, so it needs no
// trail of its own.
constexpr BlipLook kOtherLook = {0, 0, 0, 255, 0, 60, 3.0f, 0.0f};

// World units. The two floors keep the bounds from collapsing: a single event gets a box 2000 high
// and 10000 wide around it, so the divisions by the height stay defined.
constexpr float kMinHeight = 2000.0f;
constexpr float kMinWidth = 10000.0f;
constexpr int kSpeeds[] = {1, 2, 3, 5, 10, 20};
// An index into kSpeeds, not a speed: item 2 is x3 and must agree with kDefaultSpeed, or the combo
// shows another speed than the one in use.
constexpr int kDefaultSpeedItem = 2;

const Tolm::NameKey kRecordBone("Record");
const Tolm::NameKey kFadeBone("RecordBG");
const Tolm::NameKey kBarBone("Bar");
const Tolm::NameKey kSpeedBone("Speed");

// Keeps every second blip, the oldest first.
void Thin(std::vector<std::unique_ptr<RadarBlip>>& trail) {
    // Compacts in place: kept never passes i, so no unread blip is overwritten, and the self-move
    // at i = 0 leaves a unique_ptr intact. From 2049 blips the even indices 0 to 2048 stay, 1025
    // in all.
    size_t kept = 0;
    for (size_t i = 0; i < trail.size(); i += 2) {
        trail[kept++] = std::move(trail[i]);
    }
    trail.resize(kept);
}

}  // namespace

int RadarBlip::Alpha() const {
    // Past its lifetime a blip holds its end alpha, since u stops at 1. A player position at age
    // 60 of 120 has u = 0.5 and alpha 160 - 64 = 96.
    float u = lifetime != 0 ? static_cast<float>(age) / static_cast<float>(lifetime) : 0.0f;
    u = std::clamp(u, 0.0f, 1.0f);
    const int alpha = startAlpha + static_cast<int>(static_cast<float>(endAlpha - startAlpha) * u);
    return std::clamp(alpha, 0, 255);
}

int RadarBlip::Update(const Tolm::Rect& display, float scroll, uint32_t fade, bool advance) {
    const float displayHeight = display.y1 - display.y0;
    // Both axes scale by the display's height, which keeps the map's proportions; the scroll moves
    // x alone.
    screenX = display.x0 + x * displayHeight - scroll;
    screenY = display.y0 + y * displayHeight;
    visible = display.x0 <= screenX && screenX <= display.x1 && display.y0 <= screenY && screenY <= display.y1;
    const int alpha = Alpha();
    // The top byte of the fade colour dims the blip: 0x80 with alpha 160 gives 128 * 160 / 255 =
    // 80.
    const int drawn = std::clamp(static_cast<int>(fade >> 24) * alpha / 255, 0, 255);
    sprite.SetColor(static_cast<uint32_t>(drawn) << 24 | static_cast<uint32_t>(red) << 16 |
                    static_cast<uint32_t>(green) << 8 | blue);
    if (advance) {
        ++age;
    }
    // The alpha without the fade. Step erases live blips on 0, so a faded-out display must not
    // count as a blip that has expired.
    return alpha;
}

void DebriefingRadar::SetSpeed(int speed) {
    if (speed >= 1) {
        speed_ = speed;
    }
}

size_t DebriefingRadar::GetBlipCount() const {
    size_t n = live_.size();
    for (const auto& trail : trails_) {
        n += trail.size();
    }
    return n;
}

void DebriefingRadar::Setup(MenuLayer* layer, const MissionResult* result) {
    result_ = result;
    playing_ = false;
    speed_ = kDefaultSpeed;
    cursor_ = 0;
    progress_ = 0.0f;
    // Inverted start values: the first event replaces all four, and left > right afterwards means
    // that there was none.
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = -left;
    float bottom = -left;
    if (result_ != nullptr) {
        for (const auto& frame : result_->evaluation.replay) {
            for (const ReplayEvent& event : frame) {
                left = std::min(left, event.x);
                top = std::min(top, event.y);
                right = std::max(right, event.x);
                bottom = std::max(bottom, event.y);
            }
        }
    }
    if (left > right) {
        // No event at all: an empty display around the origin.
        left = top = right = bottom = 0.0f;
    }
    const float h = bottom - top;
    const float w = right - left;
    if (h < kMinHeight) {
        top -= (kMinHeight - h) / 2.0f;
        bottom += (kMinHeight - h) / 2.0f;
    }
    // The height before widening is enough here: one raised to 2000 would ask for 8000, less than
    // the floor of 10000. A height of 3000 asks for 12000.
    const float minWidth = std::max(kMinWidth, 4.0f * h);
    if (w < minWidth) {
        left -= (minWidth - w) / 2.0f;
        right += (minWidth - w) / 2.0f;
    }
    bounds_ = Tolm::Rect{left, top, right, bottom};
    aspect_ = (right - left) / (bottom - top);
    // Needs the final bounds_, because Reset centres the view in them.
    Reset();
    if (MenuObject* combo = layer != nullptr ? layer->FindObject(kSpeedBone) : nullptr) {
        std::vector<MenuComboItem> items;
        for (int speed : kSpeeds) {
            MenuComboItem item;
            item.name = Tolm::NameKey(static_cast<uint32_t>(speed), 0u);
            char label[16];
            std::snprintf(label, sizeof label, "x%d", speed);
            item.text = label;
            items.push_back(item);
        }
        combo->SetItems(items);
        combo->SetIndex(kDefaultSpeedItem);
    }
}

void DebriefingRadar::Reset() {
    cursor_ = 0;
    live_.clear();
    for (auto& trail : trails_) {
        trail.clear();
    }
    centreX_ = (bounds_.x0 + bounds_.x1) / 2.0f;
    centreY_ = (bounds_.y0 + bounds_.y1) / 2.0f;
}

void DebriefingRadar::AddBlip(int type, float x, float y) {
    const BlipLook& look = type >= 0 && type < kTypeCount ? kLooks[type] : kOtherLook;
    const float height = bounds_.y1 - bounds_.y0;
    auto blip = std::make_unique<RadarBlip>();
    // Both axes are divided by the height: bounds of 10000 by 2000 give x from 0 to 5 and y from 0
    // to 1.
    blip->x = height != 0.0f ? (x - bounds_.x0) / height : 0.0f;
    blip->y = height != 0.0f ? (y - bounds_.y0) / height : 0.0f;
    blip->width = look.size;
    blip->height = look.size;
    blip->rotation = look.rotation;
    blip->turn = Tolm::Matrix::Rotation(look.rotation);
    blip->lifetime = look.lifetime;
    blip->red = look.red;
    blip->green = look.green;
    blip->blue = look.blue;
    blip->startAlpha = look.startAlpha;
    blip->endAlpha = look.endAlpha;
    blip->type = type;
    blip->sprite.SetSize(look.size, look.size);
    blip->sprite.modifier = Tolm::GetIdentityModifier();
    live_.push_back(std::move(blip));
}

void DebriefingRadar::Step(MenuLayer* layer) {
    const MenuSprite* sprite = layer != nullptr ? layer->GetSprite() : nullptr;
    const Tolm::Rect display = sprite != nullptr ? sprite->GetBoneRect(kRecordBone) : Tolm::Rect();
    if (playing_ && result_ != nullptr) {
        const auto& replay = result_->evaluation.replay;
        // Reading stops at the end of the replay, but playing_ stays set, so the blips on screen
        // go on ageing and fading.
        for (int n = 0; n < speed_ && cursor_ < static_cast<int>(replay.size()); ++n) {
            for (const ReplayEvent& event : replay[static_cast<size_t>(cursor_)]) {
                AddBlip(event.type, event.x, event.y);
                if (event.type == ReplayEvent::PlayerPosition) {
                    // The last player position read in this step decides the view, even when
                    // several frames are read at once.
                    centreX_ = event.x;
                    centreY_ = event.y;
                }
            }
            ++cursor_;
        }
    }
    const float boundsHeight = bounds_.y1 - bounds_.y0;
    const float displayHeight = display.y1 - display.y0;
    // The centre lands in the middle of the display: the blips add the display's left edge themselves.
    const float centre = boundsHeight != 0.0f ? (centreX_ - bounds_.x0) / boundsHeight * displayHeight : 0.0f;
    // With bounds starting at 0 and 2000 high, centreX_ 5000 and a display 400 by 200, centre is
    // 500 and scroll 300; a blip at the centre lands 200 right of the left edge.
    const float scroll = centre - (display.x1 - display.x0) / 2.0f;
    const uint32_t fade = sprite != nullptr ? sprite->GetBoneColor(kFadeBone).argb : 0xFF000000u;

    for (auto& trail : trails_) {
        for (auto& blip : trail) {
            blip->Update(display, scroll, fade, playing_);
        }
    }
    // The predicate also places, colours and ages the blip, so it must run once for each.
    // Survivors keep their order, oldest first, which the trails and the live cap rely on.
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [&](const std::unique_ptr<RadarBlip>& blip) {
                                   return blip->Update(display, scroll, fade, playing_) == 0;
                               }),
                live_.end());
    // After both updates: a blip moved to its trail before the trails' loop would be updated twice
    // in one step.
    Settle();

    const int frames = result_ != nullptr ? result_->evaluation.frames : 0;
    // The cursor counts replay entries while the total comes from the evaluation, so the ratio is
    // capped at 1.
    progress_ = frames > 0 ? std::min(1.0f, static_cast<float>(cursor_) / static_cast<float>(frames)) : 0.0f;
    if (layer != nullptr) {
        layer->SetBoneScale(kBarBone, progress_, 1.0f);
    }
}

void DebriefingRadar::Settle() {
    size_t kept = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        std::unique_ptr<RadarBlip>& blip = live_[i];
        if (blip->IsSettled() && blip->type >= 0 && blip->type < kTypeCount) {
            auto& trail = trails_[blip->type];
            trail.push_back(std::move(blip));
            // Thinning 2049 blips leaves 1025, so the next one comes 1024 blips later and its cost
            // is spread over them.
            if (trail.size() > kTrailCap) {
                Thin(trail);
            }
        } else {
            live_[kept++] = std::move(blip);
        }
    }
    live_.resize(kept);
    if (live_.size() > kLiveCap) {
        live_.erase(live_.begin(), live_.begin() + static_cast<long>(live_.size() - kLiveCap));
    }
}

void RadarBlip::Draw() {
    if (!visible) {
        return;
    }
    // Translation by minus half the size, the turn, then the translation to the screen position: the
    // turn with the position set is that turn times the translation, and DrawAnchored forms the rest.
    Tolm::Matrix world = turn;
    world.SetTranslation(screenX, screenY);
    sprite.DrawAnchored({width / 2.0f, height / 2.0f}, world);
}

void DebriefingRadar::Draw() {
    for (auto& trail : trails_) {
        for (auto& blip : trail) {
            blip->Draw();
        }
    }
    for (auto& blip : live_) {
        blip->Draw();
    }
}

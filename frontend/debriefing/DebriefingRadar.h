// DebriefingRadar: the mission's recorded events replayed as fading blips in the debriefing's "Record" bone.
//
// Blips whose end alpha is above 0 stay as a faint trail once their lifetime is over. A long
// mission records one player position a frame, so the trail would grow with every frame played:
// settled blips move to a trail per event type, and a trail that passes kTrailCap keeps every
// second blip, oldest first: the whole path stays drawn, thinner, in bounded memory and time.
// The blips still fading are capped at kLiveCap, the oldest going first.
// Drawing takes the engine's anchored placement with each blip's turn made once; it places the
// corners exactly as the plain matrix product does.
// Tests: DebriefingRadarTest (TrailIsThinnedNotCut, LiveBlipsAreCapped,
// BlipsAreDrawnCentredAndTurnedAsTheMatrixProductPlacesThem); bench/debriefing_radar.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "engine/sprite/RectSprite.h"

class MenuLayer;
struct MissionResult;

struct RadarBlip {
    float x = 0.0f;  // radar units: world units over the bounds' height
    float y = 0.0f;
    float screenX = 0.0f;
    float screenY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;  // radians
    int age = 0;            // frames
    int lifetime = 0;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t startAlpha = 0;
    int endAlpha = 0;
    int type = 0;
    bool visible = false;
    Tolm::Matrix turn;        // the rotation alone, made once
    Tolm::RectSprite sprite;  // untextured, screen space

    // Alpha for its age, 0..255.
    int Alpha() const;
    // Placed in the display, coloured through the fade colour's alpha; older by one when advancing.
    // The alpha it had before ageing.
    int Update(const Tolm::Rect& display, float scroll, uint32_t fade, bool advance);
    // Its end alpha reached for good: nothing but its place changes any more.
    bool IsSettled() const { return age >= lifetime && endAlpha > 0; }
    // Queued when visible: centred on its screen position, turned by its rotation.
    void Draw();
};

class DebriefingRadar {
public:
    static constexpr int kDefaultSpeed = 3;
    static constexpr size_t kTrailCap = 2048;  // settled blips of one event type
    static constexpr size_t kLiveCap = 16384;  // blips still fading
    static constexpr int kTypeCount = 8;

    DebriefingRadar() = default;
    virtual ~DebriefingRadar() = default;
    DebriefingRadar(const DebriefingRadar&) = delete;
    DebriefingRadar& operator=(const DebriefingRadar&) = delete;

    // Stopped at frame 0, speed 3; the bounds of every event, widened; the layer's "Speed"
    // combo gets its six speeds. The result must outlive the radar.
    void Setup(MenuLayer* layer, const MissionResult* result);
    // Once per frame: reads `speed` replay frames while playing, scrolls, ages and fades the
    // blips, and scales the "Bar" bone to the progress.
    void Step(MenuLayer* layer);
    // Queues every visible blip.
    void Draw();
    // Back to the first frame, every blip gone; playing and speed unchanged.
    void Reset();

    bool IsPlaying() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }
    int GetSpeed() const { return speed_; }
    // Below 1 is ignored.
    void SetSpeed(int speed);
    int GetCursor() const { return cursor_; }
    const Tolm::Rect& GetBounds() const { return bounds_; }
    float GetAspect() const { return aspect_; }
    float GetCentreX() const { return centreX_; }
    float GetCentreY() const { return centreY_; }
    float GetProgress() const { return progress_; }
    // Blips still fading, oldest first.
    const std::vector<std::unique_ptr<RadarBlip>>& GetLiveBlips() const { return live_; }
    // Settled blips of one event type, oldest first.
    const std::vector<std::unique_ptr<RadarBlip>>& GetTrail(int type) const { return trails_[type]; }
    size_t GetBlipCount() const;

private:
    void AddBlip(int type, float x, float y);
    void Settle();

    const MissionResult* result_ = nullptr;
    std::vector<std::unique_ptr<RadarBlip>> live_;
    std::vector<std::unique_ptr<RadarBlip>> trails_[kTypeCount];
    Tolm::Rect bounds_;
    float aspect_ = 1.0f;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    bool playing_ = false;
    int cursor_ = 0;
    int speed_ = kDefaultSpeed;
    float progress_ = 0.0f;
};

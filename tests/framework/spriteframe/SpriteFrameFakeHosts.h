// Recording effect and sound hosts: what bones started, and what they asked of each running object.
#pragma once

#include <list>
#include <memory>

#include "engine/math/Random.h"
#include "framework/resource/ResourceServices.h"
#include "framework/spriteframe/SpriteFrameHosts.h"

namespace sftest {

// Plain record of the last value set for each property. The file pointer is borrowed, while the
// object itself belongs to the host's live list.
struct FakeEffect : Tolm::HandleTarget {
    const EffectFile* file = nullptr;
    Tolm::Matrix matrix;
    Tolm::Color color;
    bool visible = true;
    bool paused = false;
    bool ended = false;
};

class FakeEffectHost : public SpriteFrameEffectHost {
public:
    Tolm::HandleTarget* Create(const EffectFile* file, const Tolm::Matrix& m) override {
        // The list holds unique_ptr, so the address returned below stays valid while other effects
        // are added or removed. It dies only with its own entry.
        auto& e = live.emplace_back(std::make_unique<FakeEffect>());
        e->file = file;
        e->matrix = m;
        ++created;
        return e.get();
    }
    void SetMatrix(Tolm::HandleTarget* e, const Tolm::Matrix& m) override { Get(e)->matrix = m; }
    void SetVisible(Tolm::HandleTarget* e, bool v) override { Get(e)->visible = v; }
    void SetColor(Tolm::HandleTarget* e, Tolm::Color c) override { Get(e)->color = c; }
    void SetPause(Tolm::HandleTarget* e, bool p) override { Get(e)->paused = p; }
    // Ending only marks the effect, which stays in live so that a test can still inspect it.
    // Finish or Kill is what removes it.
    void End(Tolm::HandleTarget* e) override {
        Get(e)->ended = true;
        ++ended;
    }
    // Destroys the object at once, so the pointer passed in must not be used after this call.
    void Kill(Tolm::HandleTarget* e) override {
        ++killed;
        Finish(Get(e));
    }
    Tolm::Rand& GetRand() override { return rand; }

    // The effect runs out: its handles go null.
    void Finish(FakeEffect* e) {
        // Entries are matched by address, so a pointer that is no longer in the list removes
        // nothing.
        live.remove_if([&](const std::unique_ptr<FakeEffect>& p) { return p.get() == e; });
    }
    // The cast is unchecked and holds only for pointers that came from Create of this kind of
    // host.
    static FakeEffect* Get(Tolm::HandleTarget* e) { return static_cast<FakeEffect*>(e); }

    std::list<std::unique_ptr<FakeEffect>> live;
    // One generator per host: its state moves on with each draw, so results depend on how many
    // draws came before.
    Tolm::XORRand rand;
    // The counters only grow. An effect that has finished still counts in created, while
    // live.size() gives those present now.
    int created = 0;
    int ended = 0;
    int killed = 0;
};

struct FakeSound : Tolm::HandleTarget {
    bool loop = false;
    float volume = 0.0f;
    float pan = 0.0f;
    bool muted = false;
    bool paused = false;
    bool stopped = false;
};

class FakeSoundHost : public SpriteFrameSoundHost {
public:
    // The sound file is ignored. A test can check the loop flag and volume, but not which sound
    // was asked for.
    Tolm::HandleTarget* Play(const Tolm::SoundFile*, bool loop, float volume) override {
        auto& s = live.emplace_back(std::make_unique<FakeSound>());
        s->loop = loop;
        s->volume = volume;
        return s.get();
    }
    // A stopped sound stays in live with its flag set, since this host removes no entries before
    // it is destroyed itself.
    void Stop(Tolm::HandleTarget* s) override { Get(s)->stopped = true; }
    void Pause(Tolm::HandleTarget* s, bool p) override { Get(s)->paused = p; }
    void SetMute(Tolm::HandleTarget* s, bool m) override { Get(s)->muted = m; }
    void SetPan(Tolm::HandleTarget* s, float p) override { Get(s)->pan = p; }
    static FakeSound* Get(Tolm::HandleTarget* s) { return static_cast<FakeSound*>(s); }

    std::list<std::unique_ptr<FakeSound>> live;
};

// The services of files whose bones start and play on these hosts.
inline ResourceServices HostServices(FakeEffectHost& effects, FakeSoundHost& sounds) {
    // Holds plain pointers to both hosts, so they must outlive the returned services and whatever
    // keeps using them.
    ResourceServices services;
    services.effectHost = &effects;
    services.soundHost = &sounds;
    return services;
}

}  // namespace sftest

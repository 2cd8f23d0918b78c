// Running effects: the lifecycle of instances, emission, pause and end, time keys, lists, child effects.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/system/Log.h"
#include "framework/effect/EffectDrawObjKinds.h"
#include "framework/effect/EffectList.h"
#include "framework/effect/EffectTestSupport.h"
#include "framework/effect/Texts.h"
#include "support/TempDir.h"

using effecttest::ParseEffect;

namespace {

// One short-lived particle per emission: after an update, a particle is there
// exactly when that update emitted.
std::string Emitting(int end, bool loop, int loopFrame, int interval = 1) {
    // The window "0,-1" has no last frame of its own, so emission goes on until the effect ends.
    // With an End of 1 a particle is gone at the update after its emission, so at most one exists
    // at a time.
    return "<Effect End=\"" + std::to_string(end) + "\" Loop=\"" + (loop ? "true" : "false") + "\" LoopFrame=\"" +
           std::to_string(loopFrame) + "\"/><Particle><Dummy Name=\"P\" End=\"1\"/></Particle>" +
           "<Appear><A Particle=\"P\" Frame=\"0,-1\" Interval=\"" + std::to_string(interval) + "\"/></Appear>";
}

struct Trace {
    std::vector<int> emitted;  // the frame of each emission, in update order
    int finishedAt = 0;        // the update after which the instance was finished; 0: never
};

// Says what the test does with its WeakHandle: link none, keep it for the whole run, unlink it
// after a given update, or keep it and call End on the instance after that update.
enum class Owner { None, Hold, HoldThenDrop, HoldThenEnd };

// Runs one instance in a manager of its own and records what it did. Updates are counted from 1,
// so the default actAfter of 0 matches no update and nothing is done to the instance.
Trace Play(const EffectFile& file, Owner owner, int updates, int actAfter = 0) {
    EffectManager manager;
    EffectInstance* instance = manager.Create(&file, Tolm::Matrix());
    Tolm::WeakHandle<EffectInstance> handle;
    if (owner != Owner::None) {
        handle.Link(instance);
    }
    Trace run;
    for (int u = 1; u <= updates; ++u) {
        manager.Update();
        // This check has to come before any use of instance, which is a raw pointer and dangles
        // once the manager has deleted the effect.
        if (manager.ActiveCount() == 0) {
            break;  // deleted: it finished at an earlier update
        }
        // New particles are appended, so the last one is the newest. Its age is 1 only when it was
        // emitted by the update that just ran.
        if (instance->ParticleCount() > 0 && instance->GetParticle(instance->ParticleCount() - 1)->GetAge() == 1) {
            // The frame has already moved on when Update returns, hence the minus one: the first
            // update emits at frame 0 and leaves GetFrame at 1. A loop back happens in the
            // following update, so frame 9 of a 10-frame loop is still read as 10 - 1.
            run.emitted.push_back(static_cast<int>(instance->GetFrame()) - 1);
        }
        // Only the first finished update is kept; a finished instance stays readable until a later
        // update deletes it.
        if (instance->IsFinished() && run.finishedAt == 0) {
            run.finishedAt = u;
        }
        // The action comes after update u has been recorded, so it can affect update u + 1 at the
        // earliest. Ending after update 4 therefore still leaves frames 0 to 3 in the trace.
        if (u == actAfter && owner == Owner::HoldThenDrop) {
            handle.Unlink();
        }
        if (u == actAfter && owner == Owner::HoldThenEnd) {
            instance->End();
        }
    }
    return run;
}

// Both ends of a range are included, so {{0, 2}, {5, 6}} gives 0, 1, 2, 5, 6.
std::vector<int> Frames(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> out;
    for (auto [from, to] : ranges) {
        for (int f = from; f <= to; ++f) {
            out.push_back(f);
        }
    }
    return out;
}

// The upper limit is excluded: Every(4, 25) gives 0, 4, 8 and so on up to 24.
std::vector<int> Every(int step, int below) {
    std::vector<int> out;
    for (int f = 0; f < below; f += step) {
        out.push_back(f);
    }
    return out;
}

}  // namespace

TEST(EffectRuntimeTest, LifecycleTable) {
    struct Case {
        const char* name;
        int end;
        bool loop;
        int loopFrame;
        int interval;
        Owner owner;
        int actAfter;
        std::vector<int> emitted;
        int finishedAt;
    };
    // The particles live for one update, so an effect finishes two updates after its last
    // emission: with End 10 that emission is at update 10 and the finish at 12. Looping or endless
    // effects without a handle finish at update 1 and emit nothing. Held ones run through all 25
    // updates, which for the loop is 10 + 7 + 7 + 1 emissions.
    const Case cases[] = {
        {"one-shot, no handle", 10, false, 0, 1, Owner::None, 0, Frames({{0, 9}}), 12},
        {"one-shot, held", 10, false, 0, 1, Owner::Hold, 0, Frames({{0, 9}}), 12},
        {"one-shot, End after 4", 10, false, 0, 1, Owner::HoldThenEnd, 4, Frames({{0, 3}}), 6},
        {"loop, held", 10, true, 3, 1, Owner::Hold, 0, Frames({{0, 9}, {3, 9}, {3, 9}, {3, 3}}), 0},
        {"loop, no handle", 10, true, 3, 1, Owner::None, 0, {}, 1},
        {"loop, dropped after 5", 10, true, 3, 1, Owner::HoldThenDrop, 5, Frames({{0, 4}}), 7},
        {"endless, no handle", 0, false, 0, 1, Owner::None, 0, {}, 1},
        {"endless, held", 0, false, 0, 1, Owner::Hold, 0, Frames({{0, 24}}), 0},
        {"endless, End after 5", 0, false, 0, 1, Owner::HoldThenEnd, 5, Frames({{0, 4}}), 7},
        {"endless, interval 4", 0, false, 0, 4, Owner::Hold, 0, Every(4, 25), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = ParseEffect(Emitting(c.end, c.loop, c.loopFrame, c.interval));
        // The 25 here is tied to the table: the expected lists of the held loops and endless
        // effects are cut off at that many updates.
        Trace run = Play(*file, c.owner, 25, c.actAfter);
        EXPECT_EQ(run.emitted, c.emitted);
        EXPECT_EQ(run.finishedAt, c.finishedAt);
    }
}

// Every emitter's window counts, the latest one listed between earlier ones, through the loop back.
TEST(EffectRuntimeTest, EmittersEmitInTheirOwnWindows) {
    auto file = ParseEffect(R"(<Effect End="10" Loop="true" LoopFrame="5"/><Particle><Dummy Name="P" End="1"/>
</Particle><Appear><A Particle="P" Frame="0,1"/><A Particle="P" Frame="6,7"/><A Particle="P" Frame="2,2"/></Appear>)");
    // The value is the maximum over the emitters, not the end of the one listed last, whose window
    // stops at frame 2.
    EXPECT_EQ(file->GetLastEmitFrame(), 7u);
    Trace run = Play(*file, Owner::Hold, 25);
    // The first 10 updates cover frames 0 to 9 and emit at 0, 1, 2, 6 and 7. The other 15 make
    // three passes over frames 5 to 9, and only the window 6 to 7 lies inside them.
    EXPECT_EQ(run.emitted, (std::vector<int>{0, 1, 2, 6, 7, 6, 7, 6, 7, 6, 7}));
}

TEST(EffectRuntimeTest, EndlessEffectWithoutHandleLogsOnce) {
    testsupport::TempDir dir;
    Tolm::SetLogPath((dir / "Log.txt").c_str());
    auto file = ParseEffect(Emitting(0, false, 0));
    // Both runs use the same file object and a fresh manager, and the message is expected once for
    // the two together.
    Play(*file, Owner::None, 3);
    Play(*file, Owner::None, 3);
    std::string log = testsupport::ReadFileBytes(dir / "Log.txt");
    std::string mark(effecttext::EndlessWithoutHandle, 2);  // the fallback mark
    size_t first = log.find(mark);
    EXPECT_NE(first, std::string::npos);
    // Searching from first + 1 steps past the hit already found. If there was none, npos + 1 wraps
    // to 0 and the search simply covers the whole log again.
    EXPECT_EQ(log.find(mark, first + 1), std::string::npos);
    Tolm::SetLogPath("");
}

TEST(EffectRuntimeTest, NullFileMakesNothing) {
    EffectManager manager;
    EXPECT_EQ(manager.Create(nullptr, Tolm::Matrix()), nullptr);
    // The refused call must leave nothing behind in the queue, not just return null.
    EXPECT_EQ(manager.PendingCount(), 0u);
}

TEST(EffectRuntimeTest, FrameZeroParticlesAreDrawnInTheFrameOfCreation) {
    auto file = ParseEffect(Emitting(5, false, 0));
    EffectManager manager;
    EffectInstance* instance = manager.Create(file.get(), Tolm::Matrix());
    // One update both takes in the pending instance and emits its frame 0 particle, so a draw
    // right after it already has something to show.
    manager.Update();
    ASSERT_EQ(instance->ParticleCount(), 1u);
    EXPECT_TRUE(instance->GetParticle(0)->IsShown());
}

TEST(EffectRuntimeTest, ChildEffectsRunOncePerFrameFromTheirFirstFrame) {
    auto file = ParseEffect(R"(<Particle><Effect Name="Kid">
  <Particle><Effect Name="Grand"><Particle><Dummy Name="G"/></Particle><Appear><A Particle="G"/></Appear></Effect></Particle>
  <Appear><A Particle="Grand"/></Appear>
</Effect></Particle><Appear><A Particle="Kid"/></Appear>)");
    EffectManager manager;
    // The file gives no End, so the effect is endless and would finish at its first update without
    // this handle.
    Tolm::WeakHandle<EffectInstance> parent(manager.Create(file.get(), Tolm::Matrix()));
    manager.Update();
    ASSERT_EQ(parent->ParticleCount(), 1u);
    // The cast is unchecked and relies on the particle being defined by an Effect element; a
    // particle of another kind would make it undefined behaviour.
    auto* kidObj = static_cast<EffectDrawObjEffect*>(parent->GetParticle(0)->GetDrawObj());
    EffectInstance* kid = kidObj->GetChild();
    ASSERT_NE(kid, nullptr);
    auto* grandObj = static_cast<EffectDrawObjEffect*>(kid->GetParticle(0)->GetDrawObj());
    EffectInstance* grand = grandObj->GetChild();
    ASSERT_NE(grand, nullptr);
    // Kid and Grand are both created inside the first manager update and still get their own frame
    // 0 in it, even at the second level of nesting.
    EXPECT_EQ(kid->GetFrame(), 1u);
    EXPECT_EQ(grand->GetFrame(), 1u);
    // A second update tells one step per frame from two: a child stepped by both its parent and
    // the manager would be ahead of the parent here.
    manager.Update();
    EXPECT_EQ(parent->GetFrame(), 2u);
    EXPECT_EQ(kid->GetFrame(), 2u);
    EXPECT_EQ(grand->GetFrame(), 2u);
    // Child effects are full instances of the same manager, so the count is the root, Kid and
    // Grand.
    EXPECT_EQ(manager.ActiveCount(), 3u);
}

TEST(EffectRuntimeTest, ChildEffectFollowsItsParticleAndEndsWithIt) {
    auto file = ParseEffect(R"(<Particle><Effect Name="Kid" End="3"><Particle><Dummy Name="G"/></Particle>
<Appear><A Particle="G"/></Appear></Effect></Particle>
<Appear><A Particle="Kid"><Follow Pos="5,0"/></A></Appear>)");
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> parent(manager.Create(file.get(), Tolm::Matrix::Translation(10, 0)));
    manager.Update();
    // The handle lets the test check whether the child still exists after the particle that
    // started it has gone.
    Tolm::WeakHandle<EffectInstance> kid(
        static_cast<EffectDrawObjEffect*>(parent->GetParticle(0)->GetDrawObj())->GetChild());
    // The new position is set between updates and reaches the child in the next one: 30 from the
    // parent plus the Follow offset of 5 gives 35.
    parent->SetMatrix(Tolm::Matrix::Translation(30, 0));
    manager.Update();
    EXPECT_EQ(kid->GetMatrix().GetTranslation(), (Tolm::Vec2{35, 0}));
    EXPECT_FALSE(kid->IsEnded());
    manager.Update();
    manager.Update();  // the particle died at age 3
    // Being ended is not being deleted. The assertion stops the test before a null handle would be
    // dereferenced.
    ASSERT_TRUE(kid);
    EXPECT_TRUE(kid->IsEnded());
}

TEST(EffectRuntimeTest, PauseHoldsFrameAndAgeThenResumes) {
    auto file = ParseEffect(R"(<Particle><Dummy Name="P"/></Particle><Appear><A Particle="P"/></Appear>)");
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
    manager.Update();
    manager.Update();
    e->SetPause(true);
    // These two updates must leave no trace: frame and age stay at 2, and the first update after
    // resuming takes both to 3 without catching up.
    manager.Update();
    manager.Update();
    EXPECT_EQ(e->GetFrame(), 2u);
    EXPECT_EQ(e->GetParticle(0)->GetAge(), 2);
    e->SetPause(false);
    manager.Update();
    EXPECT_EQ(e->GetFrame(), 3u);
    EXPECT_EQ(e->GetParticle(0)->GetAge(), 3);
}

TEST(EffectRuntimeTest, ManagerUpdateSwitchStopsEverything) {
    auto file = ParseEffect(Emitting(0, false, 0));
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
    manager.SetUpdateEnabled(false);
    manager.Update();
    // With the switch off, even the step from pending to active is held back. Afterwards the
    // effect starts at its first frame, as if the skipped update had not happened.
    EXPECT_EQ(manager.PendingCount(), 1u);
    manager.SetUpdateEnabled(true);
    manager.Update();
    EXPECT_EQ(e->GetFrame(), 1u);
}

TEST(EffectRuntimeTest, EndedEndlessParticlesShowForTheirRemainThenFinish) {
    auto file = ParseEffect(R"(<Particle><Dummy Name="P" Remain="30"/></Particle><Appear><A Particle="P"/></Appear>)");
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
    manager.Update();
    manager.Update();
    e->End();
    // End does not hide the particle at once; its Remain only begins to count with the updates
    // that follow.
    EXPECT_TRUE(e->GetParticle(0)->IsShown());
    int shown = 0;
    int updates = 0;
    // The loop leaves as soon as the instance is finished, one update before it would be deleted,
    // so e can still be used after Update in the body. The limit of 100 ends the loop if it does
    // not finish.
    while (e && !e->IsFinished() && updates < 100) {
        manager.Update();
        ++updates;
        if (e->ParticleCount() > 0 && e->GetParticle(0)->IsShown()) {
            ++shown;
        }
    }
    // Remain counts down once per update: 29 more draws, hidden at the 30th update, finished at the 31st.
    EXPECT_EQ(shown, 29);
    EXPECT_EQ(updates, 31);
}

TEST(EffectRuntimeTest, ColorKeysLerpAndHold) {
    auto file = ParseEffect(R"(<Particle><Dummy Name="P"><TimeKey>
<Color Frame="0" Intp="Lerp" Color="255,255,255"/><Color Frame="10" Intp="Fix" Color="0,0,0"/>
<Alpha Frame="4" Intp="Fix" Alpha="100"/></TimeKey></Dummy></Particle><Appear><A Particle="P"/></Appear>)");
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
    struct Step {
        int age;
        uint32_t color;
        int alpha;
    };
    // White fades to black over 10 frames, rounded to the nearest value: at 3 it is 255 * 0.7 =
    // 178.5, giving B3, and at 5 it is 127.5, giving 80. Alpha is 255 until its only key at 4 and
    // is kept apart from the colour, whose top byte stays FF. After the last key the values hold.
    const Step steps[] = {{0, 0xFFFFFFFFu, 255}, {3, 0xFFB3B3B3u, 255},  {4, 0xFF999999u, 100},
                          {5, 0xFF808080u, 100}, {10, 0xFF000000u, 100}, {14, 0xFF000000u, 100}};
    // Starting at -1 makes the first update land on key frame 0. This count is therefore one less
    // than the particle's GetAge, which is 1 after that update. The steps must be listed in rising
    // order, since the loop can only go forward.
    int age = -1;
    for (const Step& s : steps) {
        while (age < s.age) {
            manager.Update();
            ++age;
        }
        SCOPED_TRACE(s.age);
        EXPECT_EQ(e->GetParticle(0)->GetColor().argb, s.color);
        EXPECT_EQ(e->GetParticle(0)->GetAlpha(), s.alpha);
    }
}

TEST(EffectRuntimeTest, LoopingParticleRestartsItsKeys) {
    auto file = ParseEffect(R"(<Particle><Dummy Name="P" End="3" Loop="true"><TimeKey>
<Alpha Frame="1" Intp="Fix" Alpha="7"/></TimeKey></Dummy></Particle><Appear><A Particle="P"/></Appear>)");
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
    std::vector<int> ages;
    for (int u = 0; u < 7; ++u) {
        manager.Update();
        ages.push_back(e->GetParticle(0)->GetAge());
    }
    // The age goes from 3 back to 1, not 0, because the update that restarts the particle also
    // counts. The particle count of 1 shows that the same slot goes on, with no second emission.
    EXPECT_EQ(ages, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(e->ParticleCount(), 1u);
}

// Keyless Velocity particles take the short update: it must age, loop, end, pause and move them as the full one.
TEST(EffectRuntimeTest, KeylessVelocityParticlesAgeLoopEndAndPause) {
    struct Case {
        const char* particle;
        int pauseAt;  // updates before the instance is paused; -1 never
        std::vector<int> ages;
        std::vector<float> ys;
        size_t countAfter;
    };
    // In the looping case the age wraps but the position runs on to 6, so a loop does not move the
    // particle back. In the second the particle is gone from update 4, which leaves three entries.
    // In the third both values stay at 2 during the pause.
    const Case cases[] = {
        {R"(<Dummy Name="P" End="3" Loop="true"/>)", -1, {1, 2, 3, 1, 2, 3}, {1, 2, 3, 4, 5, 6}, 1},
        {R"(<Dummy Name="P" End="3"/>)", -1, {1, 2, 3}, {1, 2, 3}, 0},
        {R"(<Dummy Name="P"/>)", 2, {1, 2, 2, 2, 2, 2}, {1, 2, 2, 2, 2, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.particle);
        auto file =
            ParseEffect(std::string("<Particle>") + c.particle +
                        R"(</Particle><Appear><A Particle="P"><Velocity Speed="1,0" VelDir="Fix"/></A></Appear>)");
        EffectManager manager;
        Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
        std::vector<int> ages;
        std::vector<float> ys;
        for (int u = 0; u < 6; ++u) {
            // u counts the updates already done, so a pauseAt of 2 lets exactly two of them
            // through.
            if (u == c.pauseAt) {
                e->SetPause(true);
            }
            manager.Update();
            if (e->ParticleCount() > 0) {
                ages.push_back(e->GetParticle(0)->GetAge());
                // m21 is the y translation, the axis along which a Speed of "1,0" moves the
                // particle here. Comparing floats exactly works because steps of 1 from 0 have no
                // rounding.
                ys.push_back(e->GetParticle(0)->GetMatrix().m21);
            }
        }
        EXPECT_EQ(ages, c.ages);
        EXPECT_EQ(ys, c.ys);
        EXPECT_EQ(e->ParticleCount(), c.countAfter);
    }
}

TEST(EffectRuntimeTest, UpdateEnableKeyFreezesTheMover) {
    auto file = ParseEffect(R"(<Particle><Dummy Name="P"><TimeKey><UpdateEnable Frame="2" Intp="Fix" Flag="false"/>
</TimeKey></Dummy></Particle><Appear><A Particle="P"><Velocity Speed="1,0" VelDir="Fix"/></A></Appear>)");
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
    for (int u = 0; u < 6; ++u) {
        manager.Update();
    }
    // The mover runs at key frames 0 and 1 and stops when the flag turns false at 2, leaving y at
    // 2. Only movement is frozen: the age still counts all six updates.
    EXPECT_EQ(e->GetParticle(0)->GetMatrix().GetTranslation(), (Tolm::Vec2{0, 2}));
    EXPECT_EQ(e->GetParticle(0)->GetAge(), 6);
}

// Every particle starts a line-aligned slot of whole lines that holds its mover, draw object and key
// player, in that order: the walks fetch slots by those offsets.
TEST(EffectRuntimeTest, ParticlePartsLiveInTheirLineAlignedSlot) {
    // The three particles differ in draw object and mover, and only L has time keys, so slots of
    // different makeup and size stand side by side. The emitters give 3 + 2 + 2 = 7 particles.
    auto file = ParseEffect(R"(<Particle><Sprite Name="S" Piece="None"/>
<Line Name="L" Num="4"><TimeKey><Alpha Frame="0" Alpha="10"/><Alpha Frame="9" Alpha="200"/></TimeKey></Line>
<Dummy Name="D"/></Particle>
<Appear><A Particle="S" Num="3"><Velocity Speed="1,0"/></A><A Particle="L" Num="2"><Circular Dist="5,0"/></A>
<A Particle="D" Num="2"><Follow/></A></Appear>)");
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
    manager.Update();
    ASSERT_EQ(e->ParticleCount(), 7u);
    for (size_t i = 0; i < e->ParticleCount(); ++i) {
        const EffectParticle* p = e->GetParticle(i);
        const auto at = reinterpret_cast<uintptr_t>(p);
        const size_t slot = p->GetSlotSize();
        EXPECT_EQ(at % EffectParticlePool::kLine, 0u) << i;
        EXPECT_EQ(slot % EffectParticlePool::kLine, 0u) << i;
        // The size stored in the particle must equal the one computed from its definition and move
        // kind, or a walk by slot size would land off the next particle.
        EXPECT_EQ(slot, EffectParticle::SlotSize(p->GetDefinition(), p->GetEmitter()->moveKind)) << i;
        const auto move = reinterpret_cast<uintptr_t>(p->GetMove());
        EXPECT_EQ(move, at + kEffectPartsOffset) << i;
        // The draw object may be null, and then its position is not checked. Otherwise it must
        // start after the mover and inside the slot.
        if (const EffectDrawObj* draw = p->GetDrawObj()) {
            EXPECT_GT(reinterpret_cast<uintptr_t>(draw), move) << i;
            EXPECT_LT(reinterpret_cast<uintptr_t>(draw), at + slot) << i;
        }
    }
}

TEST(EffectRuntimeTest, ListKeepsLoopingEffectAndLetsGoWhenDestroyed) {
    auto file = ParseEffect(R"(<Effect End="10" Loop="true"/><Particle><Dummy Name="P" End="3"/></Particle>
<Appear><A Particle="P" Frame="0,-1"/></Appear>)");
    EffectManager manager;
    auto list = std::make_unique<EffectList>();
    EffectInstance* raw = manager.Create(file.get(), Tolm::Matrix());
    // The list takes hold before the first update. A looping effect that nobody holds would finish
    // in that update.
    list->Add(raw, true);
    // Null is ignored, so the result of a refused Create can be passed straight in.
    list->Add(nullptr, false);
    EXPECT_EQ(list->Count(), 1u);
    Tolm::Matrix moved = Tolm::Matrix::Translation(4, 5);
    list->Update(&moved);
    EXPECT_EQ(raw->GetMatrix(), moved);
    // Twelve updates go past the loop point at 10. With one emission per frame and a life of three
    // updates, exactly three particles are alive at the end.
    for (int u = 0; u < 12; ++u) {
        manager.Update();
    }
    EXPECT_EQ(raw->ParticleCount(), 3u);
    // Destroying the list lets go of the effect, which is then a loop without a holder and stops,
    // but is not removed at once.
    list.reset();
    manager.Update();  // stopping: no emission, the three finite particles run out
    EXPECT_FALSE(raw->IsFinished());
    EXPECT_EQ(raw->ParticleCount(), 2u);
    // The particle count goes from 2 to 1 to 0 over two of these updates, and the third marks the
    // instance finished. raw can still be read then; the next update deletes the instance and
    // leaves the pointer dangling.
    manager.Update();
    manager.Update();
    manager.Update();
    EXPECT_TRUE(raw->IsFinished());
    manager.Update();
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST(EffectRuntimeTest, ListDropsGoneEffectsAndEndsTheRest) {
    auto file = ParseEffect(Emitting(0, false, 0));
    EffectManager manager;
    EffectList list;
    EffectInstance* a = manager.Create(file.get(), Tolm::Matrix());
    EffectInstance* b = manager.Create(file.get(), Tolm::Matrix());
    list.Add(a, false);
    list.Add(b, false);
    manager.Update();
    a->Kill();
    manager.Update();
    // The update before this one deleted a, and the list drops the entry only now, in its own
    // Update. Passing null leaves the matrix of b as it is.
    list.Update(nullptr);
    EXPECT_EQ(list.Count(), 1u);
    list.EndAllAndDestroy();
    // b is still valid here because the manager has not been updated since it was ended.
    EXPECT_TRUE(b->IsEnded());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(EffectRuntimeTest, KillNullsHandlesAtTheNextUpdate) {
    auto file = ParseEffect(Emitting(0, false, 0));
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
    manager.Update();
    e->Kill();
    // Kill only marks the instance. The object stays until the manager's next update, so code that
    // kills an effect in mid-frame can go on using its handle.
    EXPECT_TRUE(e);
    manager.Update();
    EXPECT_FALSE(e);
}

TEST(EffectRuntimeTest, AnEndedInstancesMemoryStartsTheNextOneAfresh) {
    auto file = ParseEffect(Emitting(0, false, 0));
    EffectManager manager;
    EffectInstance* first = manager.Create(file.get(), Tolm::Matrix());
    Tolm::WeakHandle<EffectInstance> old(first);
    for (int u = 0; u < 5; ++u) {
        manager.Update();
    }
    // Together with the five updates before it, this leaves a paused state, a frame and particles
    // that must not show up in the next instance.
    first->SetPause(true);
    first->Kill();
    manager.Update();
    ASSERT_FALSE(old);
    EffectInstance* next = manager.Create(file.get(), Tolm::Matrix::Translation(5, 0));
    ASSERT_EQ(next, first);  // kept for the next instance, not given back to the heap
    // The new instance has the address the old handle once pointed to, yet that handle must stay
    // null and not pick up a stranger.
    EXPECT_FALSE(old);
    EXPECT_FALSE(next->IsFinished());
    EXPECT_FALSE(next->IsPaused());
    EXPECT_EQ(next->GetFrame(), 0u);
    EXPECT_EQ(next->ParticleCount(), 0u);
    EXPECT_EQ(next->GetMatrix().m20, 5.0f);
    // The new instance is endless as well and needs a handle of its own to get through the update.
    Tolm::WeakHandle<EffectInstance> now(next);
    manager.Update();
    EXPECT_EQ(next->GetFrame(), 1u);
    EXPECT_EQ(next->ParticleCount(), 1u);
    manager.Clear();
    EXPECT_FALSE(now);
}

namespace {

// Keeps a running balance of retains and releases. Zero means that each reference taken was given
// back.
struct CountingKeeper : EffectFileKeeper {
    int count = 0;
    void RetainFile() override { ++count; }
    void ReleaseFile() override { --count; }
};

}  // namespace

TEST(EffectRuntimeTest, RunningEffectsHoldTheOutermostFile) {
    auto file = ParseEffect(R"(<Particle><Effect Name="Kid"><Particle><Dummy Name="G"/></Particle>
<Appear><A Particle="G"/></Appear></Effect></Particle><Appear><A Particle="Kid"/></Appear>)");
    CountingKeeper keeper;
    // The keeper is set before the first Create, so no retain can be missed.
    file->SetKeeper(&keeper);
    {
        EffectManager manager;
        Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
        // The reference is taken in Create, while the instance is still pending.
        EXPECT_EQ(keeper.count, 1);
        manager.Update();
        EXPECT_EQ(keeper.count, 2);  // the inline child counts on its outer file
        manager.Clear();
        // Clear gives back the references of the parent and the child at once, without a further
        // update.
        EXPECT_EQ(keeper.count, 0);
    }
}

TEST(EffectRuntimeTest, EffectThatStartsItselfStopsAtTheDepthLimit) {
    testsupport::TempDir dir;
    Tolm::SetLogPath((dir / "Log.txt").c_str());
    // Kid defines no particles itself, so the name Kid in its Appear list is found in the outer
    // file and leads back to Kid.
    auto file = ParseEffect(R"(<Particle><Effect Name="Kid"><Appear><A Particle="Kid"/></Appear></Effect></Particle>
<Appear><A Particle="Kid"/></Appear>)");
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> root(manager.Create(file.get(), Tolm::Matrix()));
    manager.Update();
    // The whole chain unfolds within one update, since a new child runs its frame 0 at once. It
    // stops at the root plus kMaxChildDepth children; without the limit it would have no end.
    EXPECT_EQ(manager.ActiveCount() + manager.PendingCount(), 1u + EffectManager::kMaxChildDepth);
    std::string log = testsupport::ReadFileBytes(dir / "Log.txt");
    EXPECT_NE(log.find(std::string(effecttext::ChildTooDeep, 2)), std::string::npos);
    Tolm::SetLogPath("");
}

TEST(EffectRuntimeTest, CreateRefusesBeyondTheInstanceLimit) {
    auto file = ParseEffect(Emitting(5, false, 0));
    EffectManager manager;
    // No update runs in this loop, so the limit has to count pending instances too.
    for (size_t i = 0; i < EffectManager::kMaxInstances; ++i) {
        ASSERT_NE(manager.Create(file.get(), Tolm::Matrix()), nullptr);
    }
    EXPECT_EQ(manager.Create(file.get(), Tolm::Matrix()), nullptr);
    manager.Clear();
    // Clear frees the places of pending instances, so the same manager accepts new ones again.
    EXPECT_NE(manager.Create(file.get(), Tolm::Matrix()), nullptr);
}

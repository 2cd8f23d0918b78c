// Sprite-frame cost per game frame: 500 instances of 20 bones playing animes, updated and queued (headless).
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Node.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "platform/graphics/null.h"

namespace {

// Builds one sprite-frame file in memory, starts 500 instances of it at staggered points of two
// looping animes, and times two passes over them per iteration: Update with a placement matrix,
// then Draw. UpdateAll and QueueAll run to kInstances without looking at the vector sizes, so the
// set-up loop must fill frames and places to that count, in the same order. The instances share
// the graphics draw list, which is read and emptied outside the timed spans. The time sums are
// divided by the iteration count at the end and reported as counters.
constexpr int kInstances = 500;
constexpr int kBones = 20;

// A body with two limbs of nine bones each and a label-sized plate: the shape of a unit.
void BuildFile(Tolm::Node& root) {
    Tolm::Node* tex = root.AppendChild("Tex");
    tex->AppendChild("Tex")->AddAttribute("Path", "Missing.png");
    Tolm::Node* pieces = root.AppendChild("Piece");
    Tolm::Node* page = pieces->AppendChild("Page");
    page->AddAttribute("Name", "Cells");
    page->AddAttribute("Tex", "Missing");
    page->AddAttribute("Rect", "0,0,16,16");
    Tolm::Node* bones = root.AppendChild("Bone");
    Tolm::Node* body = bones->AppendChild("Bone");
    body->AddAttribute("Name", "B0");
    body->AddAttribute("Size", "32,32");
    body->AddAttribute("Piece", "Cells");
    body->AddAttribute("Center", "16,16");
    // The number runs on across both limbs: B1 to B9 in the first, B10 to B18 in the second. With
    // B0 for the body and B19 for the plate that makes kBones names, and the anime tracks below
    // address bones by these same names, so a change here must keep the two in step.
    int n = 1;
    for (int limb = 0; limb < 2; ++limb) {
        Tolm::Node* parent = body;
        for (int i = 0; i < 9; ++i, ++n) {
            Tolm::Node* bone = parent->AppendChild("Bone");
            bone->AddAttribute("Name", ("B" + std::to_string(n)).c_str());
            bone->AddAttribute("Size", "16,16");
            bone->AddAttribute("Piece", "Cells");
            bone->AddAttribute("Pos", limb == 0 ? "0,12" : "0,-12");
            // Holds for i = 2, 5 and 8, so three bones of each limb get the fixed direction type.
            if (i % 3 == 2) {
                bone->AddAttribute("DirType", "Fix");
            }
            // Each bone hangs from the one before it, which makes a limb a chain nine deep and not
            // nine children of the body.
            parent = bone;
        }
    }
    Tolm::Node* plate = body->AppendChild("Bone");
    plate->AddAttribute("Name", "B19");
    plate->AddAttribute("Size", "40,8");
    Tolm::Node* animes = root.AppendChild("Anime");
    for (int a = 0; a < 2; ++a) {
        Tolm::Node* anime = animes->AppendChild("Anime");
        anime->AddAttribute("Name", a == 0 ? "Walk" : "Turn");
        anime->AddAttribute("Loop", "true");
        anime->AddAttribute("End", "60");
        for (int b = 0; b < kBones; ++b) {
            Tolm::Node* track = anime->AppendChild("Bone");
            track->AddAttribute("Name", ("B" + std::to_string(b)).c_str());
            // Five keys, at 0, 15, 30, 45 and 60; the bound is inclusive so that the last key
            // falls on the anime's End frame.
            for (int f = 0; f <= 60; f += 15) {
                std::string frame = std::to_string(f);
                Tolm::Node* rot = track->AppendChild("Rot");
                rot->AddAttribute("Frame", frame.c_str());
                // Bone 3 gets 33 at frame 0 and (105 + 33) % 360 = 138 at frame 15.
                rot->AddAttribute("Rot", std::to_string((f * 7 + b * 11) % 360).c_str());
                rot->AddAttribute("Intp", (b & 1) != 0 ? "Curve" : "Lerp");
                Tolm::Node* pos = track->AppendChild("Pos");
                pos->AddAttribute("Frame", frame.c_str());
                // Since f is a multiple of 5, the remainder depends on b alone: bone 3 has "0,13"
                // at each of its keys.
                pos->AddAttribute("Pos", ("0," + std::to_string(10 + (f + b) % 5)).c_str());
                Tolm::Node* color = track->AppendChild("Color");
                color->AddAttribute("Frame", frame.c_str());
                color->AddAttribute("Color", f % 30 == 0 ? "255,255,255" : "255,128,64,200");
            }
            Tolm::Node* index = track->AppendChild("Index");
            index->AddAttribute("Frame", "0");
            index->AddAttribute("Step", "1");
            index->AddAttribute("Interval", "4");
        }
    }
}

// The two measured steps, kept out of line so bench/instructions.sh can count them per call.
[[gnu::noinline]] void UpdateAll(std::vector<std::unique_ptr<SpriteFrame>>& frames,
                                 const std::vector<Tolm::Matrix>& places) {
    for (int i = 0; i < kInstances; ++i) {
        frames[i]->Update(&places[i]);
    }
}

[[gnu::noinline]] void QueueAll(std::vector<std::unique_ptr<SpriteFrame>>& frames) {
    for (int i = 0; i < kInstances; ++i) {
        frames[i]->Draw();
    }
}

void SpriteFrames(benchmark::State& state) {
    if (!bench::StartEngine(state, false)) {
        bench::StopEngine();
        return;
    }
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    {
        // The block ends before StopEngine, so the sprite frames and their file are destroyed
        // while the engine is still up. Within it, file is declared before frames and so outlives
        // the instances that were given its address.
        Tolm::Node root;
        BuildFile(root);
        SpriteFrameFile file;
        file.Read(root, "Bench.xml");
        std::vector<std::unique_ptr<SpriteFrame>> frames;
        std::vector<Tolm::Matrix> places;
        for (int i = 0; i < kInstances; ++i) {
            auto sf = std::make_unique<SpriteFrame>();
            sf->Init(&file);
            sf->Play((i & 1) != 0 ? "Walk" : "Turn");
            // Spreads the instances over the 60-frame loop: instance 59 is advanced 59 times,
            // instance 60 not at all, so they do not all sit on the same key.
            for (int warm = 0; warm < i % 60; ++warm) {
                sf->Update(nullptr);
            }
            frames.push_back(std::move(sf));
            // A fixed scatter that repeats from run to run: instance 30 lands at 1110 % 1000 = 110
            // and 1590 % 740 = 110.
            places.push_back(
                Tolm::Matrix::Translation(static_cast<float>((i * 37) % 1000), static_cast<float>((i * 53) % 740)));
        }
        double updateUs = 0;
        double queueUs = 0;
        size_t queued = 0;
        for (auto _ : state) {
            double t0 = bench::ThreadCpuUs();
            UpdateAll(frames, places);
            double t1 = bench::ThreadCpuUs();
            QueueAll(frames);
            updateUs += t1 - t0;
            queueUs += bench::ThreadCpuUs() - t1;
            Tolm::DrawList* list = graphics->GetDrawList();
            // Must be read before Clear empties the list. The value is overwritten each time, so
            // the counter shows the last iteration's layer 1 and not a sum.
            queued = list->GetLayer(1).size();
            list->Clear();
        }
        auto n = static_cast<double>(state.iterations());
        state.counters["frame_us"] = (updateUs + queueUs) / n;
        state.counters["update_us"] = updateUs / n;
        state.counters["queue_us"] = queueUs / n;
        state.counters["queued"] = static_cast<double>(queued);
    }
    bench::StopEngine();
}

}  // namespace

// Goal: under 1000 us of CPU per frame.
BENCHMARK(SpriteFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("least", bench::Least)
    ->DisplayAggregatesOnly();

BENCHMARK_MAIN();

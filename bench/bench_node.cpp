// Node file reading speed: our XML and NDX readers against pugixml on the same
// XML text, about 10 MB of nested data in the shape of the game's files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/data/XMLFormat.h"

namespace {

// A deterministic tree: missions of waves of enemies with weapons and
// effects, numbers, pairs, colours, names and Shift-JIS texts.
void BuildTree(Tolm::Node* root, size_t targetBytes) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    auto num = [&](int range) { return std::to_string(static_cast<int>(next() % range)); };
    const std::string sjisName = "\x83\x5C\x81\x5B\x83\x68\x95\x5C\x8E\x6D";  // 0x5C trail bytes included
    size_t approx = 0;
    Tolm::Node* data = root->AppendChild("MissionData");
    for (int m = 0; approx < targetBytes; ++m) {
        Tolm::Node* mission = data->AppendChild("Mission");
        mission->AddAttribute("Name", "Mission" + std::to_string(m));
        mission->AddAttribute("Title", sjisName);
        mission->AddAttribute("Map", "Data/Map/Field" + num(20) + ".ndx");
        mission->AddAttribute("TimeLimit", num(600));
        for (int w = 0; w < 8; ++w) {
            Tolm::Node* wave = mission->AppendChild("Wave");
            wave->AddAttribute("Time", num(3000));
            wave->AddAttribute("Pos", num(2000) + "," + num(1000));
            for (int e = 0; e < 6; ++e) {
                Tolm::Node* enemy = wave->AppendChild("Enemy");
                enemy->AddAttribute("Type", "Drone" + num(9));
                enemy->AddAttribute("Pos", num(2000) + "." + num(100) + ",-" + num(500));
                enemy->AddAttribute("Angle", num(360));
                enemy->AddAttribute("BaseColor", num(256) + "," + num(256) + "," + num(256) + ",255");
                enemy->AddAttribute("HitRect", "-16,-16,16,16");
                enemy->AddAttribute("Loop", next() % 2 ? "true" : "false");
                Tolm::Node* weapon = enemy->AppendChild("Weapon");
                weapon->AddAttribute("Name", "Laser" + num(5));
                weapon->AddAttribute("Rate", "0." + num(100));
                weapon->AddAttribute("HelpText", sjisName + " " + sjisName);
                approx += 420;
            }
        }
    }
}

struct Texts {
    std::string xml;
    std::string ndx;
};

const Texts& SampleTexts() {
    static const Texts texts = [] {
        Tolm::Node root;
        BuildTree(&root, 10u << 20);
        Texts t;
        Tolm::NodeWriter::Create(&root, "xml")->WriteText(&t.xml);
        Tolm::NodeWriter::Create(&root, "ndx")->WriteText(&t.ndx);
        return t;
    }();
    return texts;
}

void BM_OurXml(benchmark::State& state) {
    const std::string& text = SampleTexts().xml;
    for (auto _ : state) {
        Tolm::Node root;
        Tolm::XMLReader reader(&root);
        reader.ReadBuffer(text);
        benchmark::DoNotOptimize(root.Children().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_OurNdx(benchmark::State& state) {
    const std::string& text = SampleTexts().ndx;
    for (auto _ : state) {
        Tolm::Node root;
        Tolm::NDXReader reader(&root);
        reader.ReadBuffer(text);
        benchmark::DoNotOptimize(root.Children().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PugiXml(benchmark::State& state) {
    const std::string& text = SampleTexts().xml;
    for (auto _ : state) {
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
        if (!result) {
            state.SkipWithError(result.description());
            break;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Other programs share the machine: the best of several repetitions is the
// figure that compares.
BENCHMARK(BM_OurXml)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PugiXml)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OurNdx)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps each benchmark's best throughput for the summary lines.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration) {
                double& best = mbPerSecond[run.run_name.function_name];
                best = std::max(best, it->second.value / 1e6);
            }
        }
    }
    std::map<std::string, double> mbPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the three run in random turns, so a change in the load
    // of the machine falls on all of them alike rather than on one.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(),
                     [](const char* a) { return std::strstr(a, "random_interleaving") != nullptr; })) {
        args.insert(args.begin() + 1, interleave);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    const Texts& texts = SampleTexts();
    std::printf("sample: xml %.1f MB, ndx %.1f MB\n", texts.xml.size() / 1e6, texts.ndx.size() / 1e6);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    double ours = recorder.mbPerSecond["BM_OurXml"];
    double ndx = recorder.mbPerSecond["BM_OurNdx"];
    double pugi = recorder.mbPerSecond["BM_PugiXml"];
    std::printf("our XML: %.0f MB/s\nour NDX: %.0f MB/s\npugixml: %.0f MB/s\n", ours, ndx, pugi);
    std::printf("ratio: %.2f\n", pugi > 0 ? ours / pugi : 0.0);
    // The same tree in each form: speed as the time pugixml takes for the tree over ours.
    auto perTree = [&](double mbPerSecond, size_t bytes) {
        return mbPerSecond > 0 && pugi > 0
                   ? (static_cast<double>(texts.xml.size()) / pugi) / (static_cast<double>(bytes) / mbPerSecond)
                   : 0.0;
    };
    std::printf("per tree against pugixml: XML %.2f, NDX %.2f\n", perTree(ours, texts.xml.size()),
                perTree(ndx, texts.ndx.size()));
    return 0;
}

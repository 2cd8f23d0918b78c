// The fast readings against the reference ones over every fuzz seed: whole files, cut short, and
// with syntax bytes written over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/data/XMLFormat.h"
#include "support/TempDir.h"
#include "tests/engine/data/NodeDump.h"

namespace {

struct Reading {
    std::string tree;
    bool unfinished = false;
    bool strayClose = false;
};

// The tree, with a mark on every name or value that is no C string.
std::string Dump(const Tolm::Node& root) {
    std::string out = testsupport::DumpChildren(root);
    std::vector<const Tolm::Node*> work = {&root};
    while (!work.empty()) {
        const Tolm::Node* node = work.back();
        work.pop_back();
        auto ended = [](std::string_view t) { return t.data()[t.size()] == '\0'; };
        bool ok = ended(node->Name());
        for (const Tolm::NodeAttribute& a : node->Attributes()) {
            ok = ok && ended(a.name) && ended(a.value);
        }
        if (!ok) {
            out += " <unterminated " + std::string(node->Name()) + ">";
        }
        work.insert(work.end(), node->Children().begin(), node->Children().end());
    }
    return out;
}

Reading ReadNdx(const std::string& bytes, bool reference) {
    Tolm::Node root;
    Tolm::NDXReader reader(&root);
    reader.SetSimpleScan(reference);
    reader.ReadBuffer(bytes);
    return {Dump(root), reader.EndedUnfinished(), reader.StoppedAtStrayClose()};
}

Reading ReadXml(const std::string& bytes, bool reference) {
    Tolm::Node root;
    Tolm::XMLReader reader(&root);
    reader.SetSimpleScan(reference);
    reader.SetAlwaysConvert(reference);
    reader.ReadBuffer(bytes);
    return {Dump(root), reader.EndedUnfinished(), reader.StoppedAtStrayClose()};
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    const std::filesystem::path corpus = std::filesystem::path(VESKARO_SOURCE_DIR) / "tests/fuzz/corpus";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (entry.is_regular_file()) {
            seeds.push_back(testsupport::ReadFileBytes(entry.path().string()));
        }
    }
    return seeds;
}

// Each seed, some of its prefixes, and copies with a syntax byte written at a few places.
std::vector<std::string> Variants(const std::string& seed, uint32_t* state) {
    auto next = [state] {
        *state ^= *state << 13;
        *state ^= *state >> 17;
        *state ^= *state << 5;
        return *state;
    };
    static const char kBytes[] = {'{', '}', '/',  '*',  '<',  '>',    '"',    '\'',
                                  '=', ' ', '\r', '\n', '\0', '\x1A', '\x81', '\xE0'};
    std::vector<std::string> out = {seed, seed + "\r\n", "  " + seed};
    const size_t steps = std::min<size_t>(seed.size(), 48);
    for (size_t k = 1; k < steps; ++k) {
        out.push_back(seed.substr(0, seed.size() * k / steps));
    }
    for (int k = 0; k < 48 && !seed.empty(); ++k) {
        std::string changed = seed;
        changed[next() % changed.size()] = kBytes[next() % sizeof kBytes];
        out.push_back(changed);
    }
    return out;
}

TEST(NodeCorpusTest, FastReadingsMatchTheReferenceOverTheFuzzSeeds) {
    const std::vector<std::string> seeds = Seeds();
    ASSERT_GT(seeds.size(), 20u);
    uint32_t state = 2463534242u;
    size_t texts = 0;
    for (const std::string& seed : seeds) {
        for (const std::string& text : Variants(seed, &state)) {
            ++texts;
            const Reading ndx = ReadNdx(text, false);
            const Reading ndxReference = ReadNdx(text, true);
            ASSERT_EQ(ndx.tree, ndxReference.tree) << testing::PrintToString(text);
            ASSERT_EQ(ndx.unfinished, ndxReference.unfinished) << testing::PrintToString(text);
            ASSERT_EQ(ndx.strayClose, ndxReference.strayClose) << testing::PrintToString(text);
            const Reading xml = ReadXml(text, false);
            const Reading xmlReference = ReadXml(text, true);
            ASSERT_EQ(xml.tree, xmlReference.tree) << testing::PrintToString(text);
            ASSERT_EQ(xml.unfinished, xmlReference.unfinished) << testing::PrintToString(text);
        }
    }
    EXPECT_GT(texts, 2000u);
}

}  // namespace

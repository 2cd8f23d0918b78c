// The fast readings against the reference ones over every fuzz seed, and over trees as the writers
// write them: whole files, cut short, and with syntax bytes written over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/data/NodeWriter.h"
#include "engine/data/XMLFormat.h"
#include "support/TempDir.h"
#include "tests/engine/data/NodeReadings.h"

namespace {

using testsupport::Reading;
using testsupport::ReadNdx;
using testsupport::ReadXml;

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

void ExpectSameReadings(const std::string& text) {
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

// A tree of a few dozen nodes whose names and values mix plain text with the bytes the fast
// readings look at: two-byte characters (in names in half the trees), TABs, braces, the other
// quote, line ends in one tree of six, and names and values long enough to run past 16, 32 and
// 48 bytes.
void BuildMixedTree(Tolm::Node* root, uint32_t* state) {
    auto next = [state] {
        *state ^= *state << 13;
        *state ^= *state >> 17;
        *state ^= *state << 5;
        return *state;
    };
    static const char* const kNameParts[] = {"A",        "Name",     "x",    "Pos", "HelpText", "0123456789",
                                             "\x83\x5C", "\xE0\x40", "\xA0", "_-.", "Zz"};
    static const char* const kValueParts[] = {
        "1",  "-16,-16,16,16", "Drone",    " ",    "\x83\x5C",        "\x81\x81", "\xA0", "\t", "'", "{}", "<>", "/*",
        "//", "&amp;",         "\xE0\x9F", "\r\n", "0123456789abcdef"};
    const size_t valueParts = std::size(kValueParts) - (next() % 6 == 0 ? 0 : 2);  // CR LF last but one
    const size_t nameParts = next() % 2 == 0 ? 6 : std::size(kNameParts);          // half the trees plain ASCII names
    auto text = [&](const char* const* parts, size_t count, int pieces) {
        std::string out;
        for (int k = 0; k < pieces; ++k) {
            out += parts[next() % count];
        }
        return out;
    };
    std::vector<Tolm::Node*> nodes = {root->AppendChild("Root")};
    const int count = 10 + static_cast<int>(next() % 40);
    for (int k = 0; k < count; ++k) {
        Tolm::Node* parent = nodes[next() % nodes.size()];
        Tolm::Node* node = parent->AppendChild(text(kNameParts, nameParts, 1 + next() % 3));
        const int attributes = static_cast<int>(next() % 8);
        for (int a = 0; a < attributes; ++a) {
            std::string value = text(kValueParts, valueParts, static_cast<int>(next() % 5));
            if (next() % 3 == 0) {
                value += "0123456789abcdef";
            }
            node->AddAttribute(text(kNameParts, nameParts, 1 + next() % 3), value);
        }
        nodes.push_back(node);
    }
}

// Written text with a byte changed where the fast readings decide most: a lead byte right before
// a quote (which the quote then trails), a 0x1A or zero byte after a tag or block's end, a zero
// byte or CR inside a value, and a 0x1A in a value that holds a TAB.
std::vector<std::string> WrittenVariants(const std::string& written, uint32_t* state) {
    auto next = [state] {
        *state ^= *state << 13;
        *state ^= *state >> 17;
        *state ^= *state << 5;
        return *state;
    };
    std::vector<size_t> quotes;
    std::vector<size_t> ends;
    for (size_t k = 1; k + 1 < written.size(); ++k) {
        if (written[k] == '"') {
            quotes.push_back(k);
        } else if (written[k] == '>' || written[k] == '}' || written[k] == '\n') {
            ends.push_back(k);
        }
    }
    std::vector<std::string> out;
    for (int k = 0; k < 12 && !quotes.empty(); ++k) {
        std::string changed = written;
        const size_t at = quotes[next() % quotes.size()];
        static const char kBefore[] = {'\x81', '\xE0', '\0', '\r', '\x1A'};
        changed[at - (next() % 2)] = kBefore[next() % sizeof kBefore];
        out.push_back(changed);
    }
    for (int k = 0; k < 6 && !quotes.empty(); ++k) {
        // A value the exact reading has to take (it holds a TAB) with the end of the text in it.
        std::string changed = written;
        const size_t at = quotes[next() % quotes.size()];
        if (at >= 3) {
            changed[at - 2] = '\t';
            changed[at - 1] = '\x1A';
            out.push_back(changed);
        }
    }
    for (int k = 0; k < 6 && !ends.empty(); ++k) {
        std::string changed = written;
        changed[ends[next() % ends.size()] + 1] = next() % 2 ? '\x1A' : '\0';
        out.push_back(changed);
    }
    return out;
}

TEST(NodeCorpusTest, FastReadingsMatchTheReferenceOverWrittenTrees) {
    uint32_t state = 88172645u;
    size_t texts = 0;
    for (int round = 0; round < 150; ++round) {
        Tolm::Node root;
        BuildMixedTree(&root, &state);
        for (const char* form : {"xml", "ndx"}) {
            std::string written;
            ASSERT_TRUE(Tolm::NodeWriter::Create(&root, form)->WriteText(&written));
            std::vector<std::string> variants = Variants(written, &state);
            for (std::string& text : WrittenVariants(written, &state)) {
                variants.push_back(std::move(text));
            }
            for (const std::string& text : variants) {
                ++texts;
                ExpectSameReadings(text);
                if (testing::Test::HasFatalFailure()) {
                    return;
                }
            }
        }
    }
    EXPECT_GT(texts, 30000u);
}

TEST(NodeCorpusTest, FastReadingsMatchTheReferenceOverTheFuzzSeeds) {
    const std::vector<std::string> seeds = Seeds();
    ASSERT_GT(seeds.size(), 20u);
    uint32_t state = 2463534242u;
    size_t texts = 0;
    for (const std::string& seed : seeds) {
        for (const std::string& text : Variants(seed, &state)) {
            ++texts;
            ExpectSameReadings(text);
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
    EXPECT_GT(texts, 2000u);
}

}  // namespace

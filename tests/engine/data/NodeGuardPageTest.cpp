// The node readers over texts that end right before a page that cannot be read, or start right
// after one: a read past either end of the text faults here in any build, not only under
// AddressSanitizer. Every reading is compared with the byte-by-byte reference.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Node.h"
#include "engine/data/NodeText.h"
#include "engine/data/NodeWriter.h"
#include "support/TempDir.h"
#include "tests/engine/data/NodeReadings.h"

namespace {

using testsupport::Reading;
using testsupport::ReadNdx;
using testsupport::ReadXml;
using namespace std::string_view_literals;

// A read-only copy of a text with a page on either side that cannot be touched: the text's last
// byte is the last before the page after it (kEnd), or its first byte the first after the page
// before it (kStart). An empty text sits right at the page after.
class GuardedText {
public:
    enum class Edge { kEnd, kStart };

    GuardedText(std::string_view text, Edge edge) {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t pages = (text.size() + page - 1) / page;
        size_ = (pages + 2) * page;
        void* map = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) {
            size_ = 0;
            return;
        }
        base_ = static_cast<char*>(map);
        char* const first = base_ + page;
        char* const data = edge == Edge::kEnd ? first + pages * page - text.size() : first;
        if (!text.empty()) {
            std::memcpy(data, text.data(), text.size());
        }
        ok_ = mprotect(base_, page, PROT_NONE) == 0 && mprotect(first + pages * page, page, PROT_NONE) == 0 &&
              (pages == 0 || mprotect(first, pages * page, PROT_READ) == 0);
        view_ = std::string_view(data, text.size());
    }
    ~GuardedText() {
        if (size_ != 0) {
            munmap(base_, size_);
        }
    }
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;

    bool Ok() const { return ok_; }
    std::string_view View() const { return view_; }

private:
    char* base_ = nullptr;
    size_t size_ = 0;
    bool ok_ = false;
    std::string_view view_;
};

std::string Describe(std::string_view text) {
    return testing::PrintToString(std::string(text.size() > 200 ? text.substr(text.size() - 200) : text));
}

// Every reading of text placed at edge: each fast one must equal its reference.
void ExpectGuardedReadings(std::string_view text, GuardedText::Edge edge) {
    const GuardedText guarded(text, edge);
    ASSERT_TRUE(guarded.Ok());
    const std::string_view view = guarded.View();
    const char* where = edge == GuardedText::Edge::kEnd ? "ending at a guard page: " : "starting at a guard page: ";
    const Reading ndxReference = ReadNdx(view, true);
    ASSERT_EQ(ReadNdx(view, false), ndxReference) << where << Describe(text);
    const Reading xmlReference = ReadXml(view, true);
    ASSERT_EQ(ReadXml(view, false), xmlReference) << where << Describe(text);
    ASSERT_EQ(ReadXml(view, false, true), xmlReference) << where << Describe(text);
}

// The text as it stands and as text-mode conversion leaves it (what the readers read after
// converting), ending at a guard page; with starts set, also starting at one.
void ExpectGuarded(std::string_view text, bool starts) {
    std::string storage;
    const std::string_view converted = Tolm::TextModeRead(text, &storage);
    for (std::string_view form : {text, converted}) {
        ExpectGuardedReadings(form, GuardedText::Edge::kEnd);
        if (starts && !testing::Test::HasFatalFailure()) {
            ExpectGuardedReadings(form, GuardedText::Edge::kStart);
        }
        if (testing::Test::HasFatalFailure() || converted.size() == text.size()) {
            return;
        }
    }
}

// A small tree in the shapes the fast readings take: short values and values past 16, 32 and 48
// bytes, two-byte characters (one with a '"' trail byte), a TAB, a line the writer breaks,
// children with and without children of their own, all in one top-level node, ending in a run of
// empty ones (the NDX reader's first run of blocks reads such a text to its end).
void BuildSmallTree(Tolm::Node* root) {
    Tolm::Node* mission = root->AppendChild("Mission");
    mission->AddAttribute("Name", "Mission1");
    mission->AddAttribute("Title", "\x83\x5C\x81\x5B\x83\x68");
    mission->AddAttribute("Map", "Data/Map/Field3.ndx");
    mission->AddAttribute("HelpText", "A long help text that runs well past forty-eight bytes of value");
    mission->AddAttribute("Tab", "a\tb");
    Tolm::Node* wave = mission->AppendChild("Wave");
    wave->AddAttribute("Time", "3000");
    wave->AddAttribute("Pos", "100,200");
    Tolm::Node* enemy = wave->AppendChild("Enemy");
    enemy->AddAttribute("Type", "Drone1");
    enemy->AddAttribute("Pos", "1024.5,-300");
    enemy->AddAttribute("BaseColor", "255,128,0,255");
    enemy->AddAttribute("HitRect", "-16,-16,16,16");
    enemy->AddAttribute("Loop", "true");
    enemy->AddAttribute("Label", "\x81\x22");
    enemy->AddAttribute("Value", "0123456789abcdef0123456789abcd");
    wave->AppendChild("Weapon")->AddAttribute("Name", "Laser");
    mission->AppendChild("Wave");
    mission->AppendChild("Config")->AddAttribute("A", "1");
    for (int k = 0; k < 8; ++k) {
        mission->AppendChild("Slot");
    }
}

std::string Written(const char* form) {
    Tolm::Node root;
    BuildSmallTree(&root);
    std::string text;
    Tolm::NodeWriter::Create(&root, form)->WriteText(&text);
    return text;
}

TEST(NodeGuardPageTest, WrittenTextsCutAtEveryLength) {
    for (const char* form : {"xml", "ndx"}) {
        const std::string written = Written(form);
        ASSERT_GT(written.size(), 300u);
        for (size_t length = 0; length <= written.size(); ++length) {
            ExpectGuarded(std::string_view(written).substr(0, length), length == written.size());
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

// The ways a text can end, alone and after a whole written text of either form (where the fast
// readings are at work when the end comes).
TEST(NodeGuardPageTest, TextsEndingInEveryWay) {
    static constexpr std::string_view kEndings[] = {
        ""sv,
        "<"sv,
        "{"sv,
        "<A b = \"1\" />"sv,
        "{A b = \"1\" }"sv,
        "<A b = \"1\">"sv,
        "<A b = \"1\""sv,
        "{A b = \"1\""sv,
        "<A b = \"12"sv,
        "{A b = \"12"sv,
        "<A b = \"0123456789abcdef0123456789abcdef01234567"sv,
        "{A b = \"0123456789abcdef0123456789abcdef01234567"sv,
        "<A b = \"0123456789abcdef0123456789abcdef0123\""sv,
        "{A b = \"0123456789abcdef0123456789abcdef0123\""sv,
        "<A b=1"sv,
        "{A b=1"sv,
        "<A b"sv,
        "{A b"sv,
        "<Abcdefghijklmnopqrstuvwxyz"sv,
        "{Abcdefghijklmnopqrstuvwxyz"sv,
        "</A"sv,
        "</A>"sv,
        "}"sv,
        "<!-- a comment -"sv,
        "{A /* a comment *"sv,
        "{A }// a comment"sv,
        "<A />\r\n"sv,
        "{A }\r\n"sv,
        "<A />\r"sv,
        "{A }\r"sv,
        "<A b = \"1\r\n"sv,
        "{A b = \"1\r\n"sv,
        "<A b = \"\x83"sv,
        "{A b = \"\x83"sv,
        "<A\x83"sv,
        "{A\x83"sv,
        "<A />\x1A"sv,
        "{A }\x1A trailing"sv,
        "<A b = \"1\"\t\r\n\t\t"sv,
        "{A b = \"1\"\t\r\n\t\t"sv,
        "<A b = \"1\"\0"sv,
        "{A b = '1' c = \"2\" }"sv,
    };

    const std::string written[] = {Written("xml"), Written("ndx")};
    for (const std::string_view ending : kEndings) {
        const std::string end(ending);
        for (const std::string& text : {end, written[0] + end, written[1] + end}) {
            ExpectGuarded(text, true);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

// A tag long enough for the fast readings to take it whole, with its end in every way the writer's
// shape can have one, and cut short there: at the end of the text.
TEST(NodeGuardPageTest, LongTagEndingInEveryWay) {
    const std::string attributes = " a = \"1\" bb = \"22\" ccc = \"333\" dddd = \"4444\" eeeee = \"55555\" f = \"6\"";
    // With line breaks and blanks to the end, past what the attribute reading looks at.
    const std::string blanks = "\r\n" + std::string(40, '\t') + std::string(40, ' ');
    const std::string ends[] = {"",   " ",  "/",    " /",      "\r\n\t\t", "\r\n\t\t/",  "\r\n\t /",
                                "\t", " g", " g =", " g = \"", blanks,     blanks + "/", blanks + " /"};
    for (const char* open : {"<", "{"}) {
        const std::string tag = std::string(open) + "LongTag" + attributes;
        const char close = *open == '<' ? '>' : '}';
        const std::string parent = *open == '<' ? "<Root>\r\n\t" : "{Root\r\n\t";
        for (const std::string& end : ends) {
            for (const std::string& text : {tag + end, tag + end + close}) {
                ExpectGuarded(text, true);
                ExpectGuarded(parent + text, false);
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

// The parser of one tag's text, which the readers hand their own copies, on its own: each cut of a
// tag's text read from the page's edge as from a string.
TEST(NodeGuardPageTest, TagTextCutAtEveryLength) {
    const std::string tag =
        "Enemy Type = \"Drone1\" Pos='1024.5,-300' Joined=ab\"cd\" Long = \"0123456789abcdef0123456789\" "
        "Label = \"\x81\x22\" Tab=\"a\tb\" Bare=1 \x83";
    Tolm::TagTextParser parser;
    for (size_t length = 0; length <= tag.size(); ++length) {
        const std::string text = tag.substr(0, length);
        Tolm::Node expected;
        parser.Parse(text, &expected);
        const GuardedText guarded(text, GuardedText::Edge::kEnd);
        ASSERT_TRUE(guarded.Ok());
        Tolm::Node node;
        parser.Parse(guarded.View(), &node);
        EXPECT_EQ(testsupport::Dump(node), testsupport::Dump(expected)) << Describe(text);
    }
}

std::vector<std::string> FilesUnder(const char* folder, bool nodeFilesOnly) {
    std::vector<std::string> paths;
    const std::filesystem::path root = std::filesystem::path(VESKARO_SOURCE_DIR) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (!nodeFilesOnly || extension == ".xml" || extension == ".ndx")) {
            paths.push_back(entry.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Each file whole, at both edges, and its last lines cut at every length: those lines read as a
// text of their own end in every way the file's own tags can.
void ExpectFilesGuarded(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const std::string bytes = testsupport::ReadFileBytes(path);
        ExpectGuarded(bytes, true);
        const size_t from = bytes.size() > 160 ? bytes.rfind('\n', bytes.size() - 160) : std::string::npos;
        const std::string tail = from == std::string::npos ? bytes : bytes.substr(from + 1);
        for (size_t length = 0; length < tail.size() && !testing::Test::HasFatalFailure(); ++length) {
            ExpectGuarded(std::string_view(tail).substr(0, length), false);
        }
        if (testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << path;
            return;
        }
    }
}

TEST(NodeGuardPageTest, DataFiles) {
    const std::vector<std::string> paths = FilesUnder("Data", true);
    ASSERT_GT(paths.size(), 100u);
    ExpectFilesGuarded(paths);
}

TEST(NodeGuardPageTest, FuzzSeeds) {
    const std::vector<std::string> paths = FilesUnder("tests/fuzz/corpus", false);
    ASSERT_GT(paths.size(), 20u);
    ExpectFilesGuarded(paths);
}

}  // namespace

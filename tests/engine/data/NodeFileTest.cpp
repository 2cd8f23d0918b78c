// Node files on disk: byte-exact writing, round trips, dispatch by extension,
// refused values and saves that fail without losing the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data/Node.h"
#include "engine/data/NodeWriter.h"
#include "engine/data/Texts.h"
#include "engine/system/Log.h"
#include "support/TempDir.h"
#include "tests/engine/data/NodeDump.h"

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Saves small node trees to real files in a temporary folder and loads them back, checking three
// results: the bytes on disk, the tree as dumped text and the lines in the log. Trees are compared
// through DumpChildren, because a node file holds the root's children and not the root's own name
// or attributes. The fixture class points the log into the temporary folder, so a test can demand
// an exact log or an empty one. Reference files come from the source folder named by an
// environment variable, or from the current folder when it is unset. Cases that share one log or
// one target file reset it before each save or load.
std::string Fixture(const char* name) {
    const char* root = std::getenv("VESKARO_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/engine/data/fixtures/" + name;
}

// The tree that fixtures/Written.* hold.
void BuildSample(Tolm::Node* root) {
    // Any change to this tree, even in attribute order, needs the same change in both Written
    // files, since they are compared byte for byte.
    Tolm::Node* save = root->AppendChild("SaveData");
    save->AddAttribute("Version", "1");
    save->AddAttribute("Date", "2026/12/19 03:29:39");
    Tolm::Node* pilot = save->AppendChild("Pilot");
    // 0x5C is also the backslash, so code that looks at single bytes could take the second half of
    // these characters for one.
    pilot->AddAttribute("Name", "\x83\x5C\x81\x5B\x83\x68\x95\x5C");  // two 0x5C trail bytes
    pilot->AddAttribute("Memo", "one\ntwo");
    pilot->AddAttribute("Empty", "");
    pilot->AddAttribute("Note", "a{b}>c");
    // The same attribute name three times: repeated names must all survive, in order, rather than
    // overwrite each other.
    Tolm::Node* combo = save->AppendChild("Input")->AppendChild("Concurrent");
    combo->AddAttribute("Target", "Main");
    combo->AddAttribute("Target", "Side");
    combo->AddAttribute("Target", "Pod");
    // Counting name and value bytes: Main gives 4 + 31 = 35, Side brings it to 66 and Pod to 88,
    // so the sum passes 80 at the third attribute. Last has 4 + 76 = 80, the edge itself.
    Tolm::Node* unit = save->AppendChild("Unit");
    unit->AddAttribute("Main", "HeavyLaserCannonMk2Experimental");
    unit->AddAttribute("Side", "HomingMissileLauncherDouble");
    unit->AddAttribute("Pod", "ClusterBombPodSmall");  // name and value bytes reach 88 here
    unit->AddAttribute("Rise", "12");
    save->AppendChild("Last")->AddAttribute("Text", std::string(76, 'x'));  // exactly 80
}

class NodeFileTest : public ::testing::Test {
protected:
    void SetUp() override { Tolm::SetLogPath(log_.c_str()); }
    void TearDown() override { Tolm::SetLogPath("Log.txt"); }
    std::string Log() const { return ReadFileBytes(log_); }
    // Tells whether a save left a file with ".tmp" in its name. Only the top level of the folder
    // is searched, which is where these tests put their targets.
    bool HasTempFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
            if (entry.path().filename().string().find(".tmp") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Must stay declared before log_, whose initializer uses it.
    testsupport::TempDir dir_;
    std::string log_ = dir_ / "Log.txt";
};

TEST_F(NodeFileTest, WritesFixtureBytesAndReadsThemBack) {
    Tolm::Node tree;
    // The root gets a name and an attribute so that writing either one would break the byte
    // comparison.
    tree.SetName("RootNameIsNotWritten");
    tree.AddAttribute("nor", "this");
    BuildSample(&tree);
    for (const char* name : {"Written.ndx", "Written.xml"}) {
        std::string path = dir_ / name;
        ASSERT_TRUE(tree.Save(path.c_str())) << name;
        EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(Fixture(name))) << name;

        Tolm::Node loaded;
        // Reads the fixture rather than the new file, so the reader is checked even if the writer
        // has changed.
        ASSERT_TRUE(loaded.Load(Fixture(name).c_str())) << name;
        EXPECT_TRUE(loaded.Name().empty());
        EXPECT_EQ(testsupport::DumpChildren(loaded), testsupport::DumpChildren(tree)) << name;
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(NodeFileTest, ExtensionChoosesTheFormExactly) {
    WriteFileBytes(dir_ / "a.ndx", "{A}");
    WriteFileBytes(dir_ / "a.NDX", "{A}");
    WriteFileBytes(dir_ / "a.xml", "<A/>");
    WriteFileBytes(dir_ / "plain", "{A}");
    std::filesystem::create_directory(dir_ / "dir.ndx");
    WriteFileBytes(dir_ / "dir.ndx/file", "{A}");
    struct Case {
        std::string path;
        bool loads;
    };
    const Case cases[] = {
        {dir_ / "a.ndx", true},    {dir_ / "a.xml", true},         {dir_ / "a.NDX", false},
        {dir_ / "plain", false},   {dir_ / "dir.ndx/file", false}, {dir_ / "missing.ndx", false},
        {dir_ / "dir.ndx", false},  // a folder opens but cannot be read
    };
    for (const Case& c : cases) {
        Tolm::Node node;
        // A successful load has to replace this child: the dump must be "A{}", not "Old{} A{}".
        node.AppendChild("Old");
        bool loaded = node.Load(c.path.c_str());
        EXPECT_EQ(loaded, c.loads) << c.path;
        if (loaded) {
            EXPECT_EQ(testsupport::DumpChildren(node), "A{}") << c.path;
        }
    }
    Tolm::Node node;
    node.AppendChild("A");
    EXPECT_FALSE(node.Save((dir_ / "out.NDX").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.NDX"));
}

// The order matters: the unsupported extension is tried first, while the node still has content to
// keep. x.txt does not exist either, so the untouched node shows that the extension is judged
// before anything is cleared. The missing .xml then wipes name and children, which dumps as "{}".
TEST_F(NodeFileTest, FailedOpenLeavesTheNodeEmptyAndUnsupportedLeavesItAlone) {
    Tolm::Node node;
    node.SetName("Keep");
    node.AppendChild("Child");
    EXPECT_FALSE(node.Load((dir_ / "x.txt").c_str()));
    EXPECT_EQ(testsupport::Dump(node), "Keep{}[Child{}]");
    EXPECT_FALSE(node.Load((dir_ / "missing.xml").c_str()));
    EXPECT_EQ(testsupport::Dump(node), "{}");
    EXPECT_EQ(Log(), "");  // callers log a missing file
}

TEST_F(NodeFileTest, MalformedTextLoadsWhatItCanAndLogs) {
    struct Case {
        const char* name;
        std::string text;
        const char* tree;
        const char* line;
    };
    // Load succeeds for each of these and keeps what came before the damage. In cut.ndx the text
    // ends inside B's tag, so B remains as a node without name or attributes. In stray.ndx the
    // extra brace ends the reading and B is never reached. The binary text needs its explicit
    // length of 5 because it contains a zero byte.
    const Case cases[] = {
        {"open.xml", "<A><B x='1'/>", "A{}[B{x=1}]", Tolm::datatext::NodeTextUnfinished},
        {"cut.ndx", "{A x=1} {B y='2", "A{x=1} {}", Tolm::datatext::NodeTextUnfinished},
        {"stray.ndx", "{A} } {B}", "A{}", Tolm::datatext::NodeTextStrayClose},
        {"binary.xml", std::string("\xFF\x00<\x01\x83", 5), "", Tolm::datatext::NodeTextUnfinished},
    };
    for (const Case& c : cases) {
        // Starts the log afresh, as the check below expects exactly one line per case.
        Tolm::SetLogPath(log_.c_str());
        std::string path = dir_ / c.name;
        WriteFileBytes(path, c.text);
        Tolm::Node node;
        EXPECT_TRUE(node.Load(path.c_str())) << c.name;
        EXPECT_EQ(testsupport::DumpChildren(node), c.tree) << c.name;
        char line[512];
        std::snprintf(line, sizeof line, c.line, path.c_str());
        EXPECT_EQ(Log(), std::string(line) + "\n") << c.name;
    }
}

TEST_F(NodeFileTest, CrLfAndEndOfTextMarkOnRead) {
    std::string path = dir_ / "dos.ndx";
    // CR LF becomes LF, a lone CR stays, and 0x1A ends the text, so {B} is not read.
    WriteFileBytes(path, "{A v = 'a\r\nb\rc'}\r\n\x1A{B}");
    Tolm::Node node;
    ASSERT_TRUE(node.Load(path.c_str()));
    EXPECT_EQ(testsupport::DumpChildren(node), "A{v=a\nb\rc}");
}

TEST_F(NodeFileTest, UnwritableValuesAreRefusedAndTheOldFileStays) {
    struct Case {
        const char* what;
        const char* forms;
        std::string element;
        std::string name;
        std::string value;
    };
    // The lead byte 0x83 is refused because the closing quote would be read as its second byte.
    // Cases with both name and value empty test the element name alone; some of those names are
    // bad in one form only, hence the forms list.
    const Case cases[] = {
        {"double quote", "ndx xml", "Pilot", "Name", "say \"hi\""},
        {"end-of-text byte", "ndx xml", "Pilot", "Name", "a\x1A"},
        {"lead byte before the closing quote", "ndx xml", "Pilot", "Name", "\x83"},
        {"space in an attribute name", "ndx xml", "Pilot", "Full Name", "x"},
        {"empty attribute name", "ndx xml", "Pilot", "", "x"},
        {"zero byte", "ndx xml", "Pilot", "Name", std::string("a\0b", 3)},
        {"brace in an element name", "ndx", "Pi{lot", "", ""},
        {"'>' in an element name", "xml", "Pi>lot", "", ""},
        {"element name opening a comment", "xml", "!Pilot", "", ""},
    };
    for (const char* file : {"Save.ndx", "Save.xml"}) {
        std::string path = dir_ / file;
        for (const Case& c : cases) {
            // The last three characters of the path, "ndx" or "xml", are looked up in the case's
            // forms.
            if (std::string(c.forms).find(path.substr(path.size() - 3)) == std::string::npos) {
                continue;
            }
            WriteFileBytes(path, "old bytes");
            Tolm::SetLogPath(log_.c_str());
            Tolm::Node tree;
            // A valid element goes first, so the refusal comes after something writable and still
            // must not reach the old file.
            tree.AppendChild("First")->AddAttribute("a", "1");
            Tolm::Node* bad = tree.AppendChild(c.element);
            if (!c.name.empty() || !c.value.empty()) {
                bad->AddAttribute(c.name, c.value);
            }
            EXPECT_FALSE(tree.Save(path.c_str())) << file << ": " << c.what;
            EXPECT_EQ(ReadFileBytes(path), "old bytes") << c.what;
            EXPECT_FALSE(HasTempFile()) << c.what;
            // The refused element is named, then the failed save.
            std::string log = Log();
            EXPECT_EQ(log.substr(0, 2), "\x81\x7E") << c.what;
            EXPECT_NE(log.find(c.element), std::string::npos) << c.what;
            char failed[512];
            std::snprintf(failed, sizeof failed, Tolm::datatext::NodeSaveFailed, path.c_str());
            EXPECT_NE(log.find(std::string(failed) + "\n"), std::string::npos) << c.what;
        }
    }
}

// The refused attribute sits between two good ones, so the writer must report that one and not the
// first or last it saw.
TEST_F(NodeFileTest, RefusalNamesTheAttribute) {
    Tolm::Node tree;
    Tolm::Node* a = tree.AppendChild("A");
    a->AddAttribute("ok", "1");
    a->AddAttribute("Name", "x\"y");
    a->AddAttribute("after", "2");
    auto writer = Tolm::NodeWriter::Create(&tree, "ndx");
    std::string text;
    EXPECT_FALSE(writer->WriteText(&text));
    EXPECT_EQ(writer->RefusedElement(), "A");
    EXPECT_EQ(writer->RefusedName(), "Name");
    EXPECT_EQ(writer->RefusedValue(), "x\"y");
}

TEST_F(NodeFileTest, FailedWriteKeepsTheOldFile) {
    std::string path = dir_ / "SaveData.ndx";
    WriteFileBytes(path, "{Old}\r\n");
    Tolm::Node tree;
    tree.AppendChild("New")->AddAttribute("Data", std::string(4096, 'x'));

    // Writes beyond 1 KB fail (EFBIG) like a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. It applies to
    // the whole process and is restored right after the save.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = tree.Save(path.c_str());
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes(path), "{Old}\r\n");
    EXPECT_FALSE(HasTempFile());
    char line[512];
    std::snprintf(line, sizeof line, Tolm::datatext::NodeSaveFailed, path.c_str());
    // Checked before the next failing save, which would add to the log.
    EXPECT_EQ(Log(), std::string(line) + "\n");

    // A missing folder fails the same way; the next good save replaces the file.
    EXPECT_FALSE(tree.Save((dir_ / "no/such/folder.ndx").c_str()));
    EXPECT_TRUE(tree.Save(path.c_str()));
    Tolm::Node loaded;
    ASSERT_TRUE(loaded.Load(path.c_str()));
    EXPECT_TRUE(loaded.Children()[0]->SameTree(*tree.Children()[0]));
}

TEST_F(NodeFileTest, SaveFindsTheFolderWithoutRegardToCase) {
    std::filesystem::create_directory(dir_ / "Data");
    Tolm::Node tree;
    tree.AppendChild("A");
    // Backslashes and DATA must lead to the existing Data folder, while the new file keeps its
    // name as given.
    std::string windowsPath = dir_.Path() + "\\DATA\\Out.ndx";
    ASSERT_TRUE(tree.Save(windowsPath.c_str()));
    EXPECT_EQ(ReadFileBytes(dir_ / "Data/Out.ndx"), "{A }\r\n");
}

}  // namespace

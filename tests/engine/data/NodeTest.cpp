// Node look-ups, ownership and copies.
#include "engine/data/Node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/data/NodeStore.h"
#include "engine/data/XMLFormat.h"

#include "tests/engine/data/NodeDump.h"

namespace {

// Builds small trees by hand or with the XML reader and checks look-ups by name, deep copies and
// who owns which node, then the path extension helper and the store that gives out room for texts
// and records. Look-ups return pointers into the tree, so they are compared with the pointers
// AppendChild gave. Copies are compared as dumped text after their source has changed or gone,
// which would expose memory still shared with it.
TEST(NodeTest, FindChildIgnoresAsciiCaseAndWalksInOrder) {
    Tolm::Node root;
    Tolm::Node* a1 = root.AppendChild("Weapon");
    root.AppendChild("Other");
    Tolm::Node* a2 = root.AppendChild("WEAPON");
    EXPECT_EQ(root.FindChild("weapon"), a1);
    EXPECT_EQ(root.FindChild("weapon", a1), a2);
    EXPECT_EQ(root.FindChild("weapon", a2), nullptr);
    // The second argument is the child to continue after. A node that is not among the children
    // gives null instead of starting again from the first child.
    Tolm::Node stranger;
    EXPECT_EQ(root.FindChild("weapon", &stranger), nullptr);
    EXPECT_EQ(root.FindChild("Missing"), nullptr);
}

TEST(NodeTest, CaseFoldingLeavesTrailBytesAlone) {
    Tolm::Node root;
    // 0x83 is a lead byte, so the byte after it belongs to the same character although its value
    // is an ASCII letter. Folding every byte alike would make 83 41 equal 83 61 and find the wrong
    // child.
    root.AppendChild("\x83\x41");                    // katakana a; 0x41 is 'A'
    EXPECT_EQ(root.FindChild("\x83\x61"), nullptr);  // katakana ti; 0x61 is 'a'
    EXPECT_NE(root.FindChild("\x83\x41"), nullptr);
}

TEST(NodeTest, FirstOfDuplicateAttributesWins) {
    Tolm::Node node;
    node.AddAttribute("Target", "Main");
    node.AddAttribute("target", "Side");
    // Both spellings are stored. The look-up ignores case and stops at the first one added, so
    // "Side" is present but never returned by name.
    ASSERT_EQ(node.Attributes().size(), 2u);
    ASSERT_NE(node.FindAttribute("TARGET"), nullptr);
    EXPECT_EQ(*node.FindAttribute("TARGET"), "Main");
    EXPECT_STREQ(node.FindAttribute("TARGET")->c_str(), "Main");
    std::string out;
    EXPECT_EQ(node.GetAttribute(out, "target", "none"), "Main");
    EXPECT_EQ(node.GetAttribute(out, "Key", "none"), "none");
    EXPECT_EQ(node.FindAttribute("Key"), nullptr);
}

TEST(NodeTest, CopyIsDeepAndIndependent) {
    auto source = std::make_unique<Tolm::Node>("Root");
    source->AddAttribute("a", "1");
    source->AppendChild("B")->AppendChild("C")->AddAttribute("c", "3");
    Tolm::Node copy;
    copy.AppendChild("Stale");
    copy.Copy(*source);
    // The dump has to be taken before the source is destroyed on the next line. A copy that still
    // pointed into the source would then read freed memory.
    std::string before = testsupport::Dump(*source);
    source.reset();
    EXPECT_EQ(testsupport::Dump(copy), before);
    EXPECT_EQ(before, "Root{a=1}[B{}[C{c=3}]]");
}

TEST(NodeTest, CopyFromOwnDescendant) {
    Tolm::Node root("Root");
    root.AppendChild("B")->AppendChild("C")->AddAttribute("c", "3");
    // The source lies inside the target, so Copy must not release the old children before it has
    // taken what it needs from B. Copying a node onto itself must change nothing.
    root.Copy(*root.Children()[0]);
    EXPECT_EQ(testsupport::Dump(root), "B{}[C{c=3}]");
    root.Copy(root);
    EXPECT_EQ(testsupport::Dump(root), "B{}[C{c=3}]");
}

TEST(NodeTest, MixedOwnershipInALoadedTree) {
    // Loaded nodes live in the root's memory; nodes added by hand, trees read
    // into an inner node and copies must all outlive or go with it correctly.
    Tolm::Node root;
    Tolm::XMLReader reader(&root);
    reader.ReadBuffer("<A x='1'><B/></A><C/>");
    Tolm::Node* a = root.Children()[0];
    auto made = std::make_unique<Tolm::Node>("Made");
    made->AppendChild("Inner")->AddAttribute("k", "v");
    a->AppendChild(std::move(made));
    Tolm::Node* c = root.Children()[1];
    Tolm::XMLReader inner(c);
    // Reading clears its target first, so the node loses its name C and appears as "{}[D{y=2}]" in
    // the dump below.
    inner.ReadBuffer("<D y='2'/>");
    Tolm::Node other;
    other.AppendChild("Keep");
    other.Children()[0]->Copy(*a);
    // Added after the copy was made, so it must show in the root's dump and stay out of the other
    // tree's.
    a->AddAttribute("later", std::string(100, 'z'));
    EXPECT_EQ(testsupport::DumpChildren(root),
              "A{x=1,later=" + std::string(100, 'z') + "}[B{} Made{}[Inner{k=v}]] {}[D{y=2}]");
    // Releases loaded and handmade nodes together. The pointers a and c must not be used after
    // this.
    root.Clear();
    EXPECT_EQ(testsupport::DumpChildren(other), "A{x=1}[B{} Made{}[Inner{k=v}]]");
}

TEST(NodeTest, PathExtensionIsAfterTheLastDot) {
    EXPECT_EQ(Tolm::PathExtension("Data/Menu/Title.ndx"), "ndx");
    // The last dot is looked for in the whole path, so one in a directory name counts:
    // "Data/Map.d/Field" gives "d/Field".
    EXPECT_EQ(Tolm::PathExtension("Data/Map.d/Field"), "d/Field");
    EXPECT_EQ(Tolm::PathExtension("Config"), "");
    EXPECT_EQ(Tolm::PathExtension("a.b.XML"), "XML");
}

TEST(NodeStoreTest, RecordsTakeARunOfTheirOwn) {
    Tolm::NodeStore store;
    size_t room = 0;
    char* text = store.Peek(40, &room);
    ASSERT_GE(room, 40u);
    std::memcpy(text, "abc", 4);
    // Peek only offers room and Commit takes it. Four bytes were written but three are taken, so
    // the next text starts on the zero byte, at text + 3.
    store.Commit(3);
    size_t recordRoom = 0;
    char* records = store.PeekRecords(64, &recordRoom);
    ASSERT_GE(recordRoom, 64u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(records) % 8, 0u);
    std::memset(records, 0x5A, 24);
    // 24 is a multiple of 8, so the next record starts aligned without padding, exactly at records
    // + 24.
    store.CommitRecords(24);
    // The texts go on where they stopped, the records after the last one taken.
    EXPECT_EQ(store.Peek(1, &room), text + 3);
    size_t after = 0;
    char* next = store.PeekRecords(8, &after);
    EXPECT_EQ(next, records + 24);
    EXPECT_EQ(after, recordRoom - 24);
    // A larger want than is left gives a fresh block; what was taken stays.
    char* fresh = store.PeekRecords(after + 1000, &room);
    // Asking for 1000 bytes more than is left cannot be met from the current run. The old text and
    // records are read again below to show that they were not moved or overwritten.
    EXPECT_GE(room, after + 1000);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(fresh) % 8, 0u);
    EXPECT_EQ(std::string(text, 3), "abc");
    EXPECT_EQ(records[23], 0x5A);
}

}  // namespace

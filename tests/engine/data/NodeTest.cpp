// Node look-ups, ownership and copies.
#include "engine/data/Node.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/data/NodeDump.h"

namespace {

TEST(NodeTest, FindChildIgnoresAsciiCaseAndWalksInOrder) {
    Tolm::Node root;
    Tolm::Node* a1 = root.AppendChild("Weapon");
    root.AppendChild("Other");
    Tolm::Node* a2 = root.AppendChild("WEAPON");
    EXPECT_EQ(root.FindChild("weapon"), a1);
    EXPECT_EQ(root.FindChild("weapon", a1), a2);
    EXPECT_EQ(root.FindChild("weapon", a2), nullptr);
    Tolm::Node stranger;
    EXPECT_EQ(root.FindChild("weapon", &stranger), nullptr);
    EXPECT_EQ(root.FindChild("Missing"), nullptr);
}

TEST(NodeTest, CaseFoldingLeavesTrailBytesAlone) {
    Tolm::Node root;
    root.AppendChild("\x83\x41");                    // katakana a; 0x41 is 'A'
    EXPECT_EQ(root.FindChild("\x83\x61"), nullptr);  // katakana ti; 0x61 is 'a'
    EXPECT_NE(root.FindChild("\x83\x41"), nullptr);
}

TEST(NodeTest, FirstOfDuplicateAttributesWins) {
    Tolm::Node node;
    node.AddAttribute("Target", "Main");
    node.AddAttribute("target", "Side");
    ASSERT_EQ(node.Attributes().size(), 2u);
    ASSERT_NE(node.FindAttribute("TARGET"), nullptr);
    EXPECT_EQ(*node.FindAttribute("TARGET"), "Main");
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
    std::string before = testsupport::Dump(*source);
    source.reset();
    EXPECT_EQ(testsupport::Dump(copy), before);
    EXPECT_EQ(before, "Root{a=1}[B{}[C{c=3}]]");
}

TEST(NodeTest, CopyFromOwnDescendant) {
    Tolm::Node root("Root");
    root.AppendChild("B")->AppendChild("C")->AddAttribute("c", "3");
    root.Copy(*root.Children()[0]);
    EXPECT_EQ(testsupport::Dump(root), "B{}[C{c=3}]");
    root.Copy(root);
    EXPECT_EQ(testsupport::Dump(root), "B{}[C{c=3}]");
}

TEST(NodeTest, PathExtensionIsAfterTheLastDot) {
    EXPECT_EQ(Tolm::PathExtension("Data/Menu/Title.ndx"), "ndx");
    EXPECT_EQ(Tolm::PathExtension("Data/Map.d/Field"), "d/Field");
    EXPECT_EQ(Tolm::PathExtension("Config"), "");
    EXPECT_EQ(Tolm::PathExtension("a.b.XML"), "XML");
}

}  // namespace

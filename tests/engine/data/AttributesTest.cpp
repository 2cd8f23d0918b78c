// Typed attribute readers: fallback when missing, the value parser's result when present.
#include "engine/data/Attributes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/Node.h"
#include "engine/math/Numbers.h"

namespace {

constexpr const char* kMissing = nullptr;

// A node holding the attribute "Value" (spelt "vALUE", so the look-up ignores case)
// unless value is kMissing, plus a later duplicate that must never be read.
void Fill(Tolm::Node* node, const char* value) {
    node->AddAttribute("Other", "99");
    if (value != kMissing) {
        node->AddAttribute("vALUE", value);
        node->AddAttribute("Value", "77,77,77,77");
    }
}

template <class T>
struct Case {
    const char* value;
    T expected;
};

// Every case through read, which gets the node and the fallback; the first case is
// the missing attribute, and a null node reads as that.
template <class T, class Read>
void CheckTable(const std::vector<Case<T>>& cases, T fallback, Read read) {
    ASSERT_EQ(cases.front().value, kMissing);
    for (const Case<T>& c : cases) {
        Tolm::Node node;
        Fill(&node, c.value);
        EXPECT_EQ(read(&node, fallback), c.expected) << (c.value != kMissing ? c.value : "(missing)");
    }
    EXPECT_EQ(read(nullptr, fallback), cases.front().expected) << "(null node)";
}

TEST(AttributesTest, Ints) {
    CheckTable<int>({{kMissing, -3}, {"12", 12}, {"  -7x", -7}, {"", 0}, {"x", 0}, {"99999999999", INT_MAX}}, -3,
                    [](const Tolm::Node* n, int f) { return Tolm::AttrInt(n, "Value", f); });
    // Clamped: value and fallback alike.
    CheckTable<int>({{kMissing, 1}, {"0", 1}, {"5", 5}, {"300", 255}, {"-2147483648", 1}}, 0,
                    [](const Tolm::Node* n, int f) { return Tolm::AttrIntClamped(n, "Value", 1, 255, f); });
}

TEST(AttributesTest, FloatsAndAngles) {
    CheckTable<float>({{kMissing, 2.5f}, {"1.5", 1.5f}, {"-.5e1", -5.0f}, {"", 0.0f}, {"1e999", FLT_MAX}}, 2.5f,
                      [](const Tolm::Node* n, float f) { return Tolm::AttrFloat(n, "Value", f); });
    // The fallback is radians already; a present value is degrees.
    CheckTable<float>({{kMissing, 2.5f}, {"90", 90.0f * 0.017453292f}, {"", 0.0f}}, 2.5f,
                      [](const Tolm::Node* n, float f) { return Tolm::AttrAngle(n, "Value", f); });
}

TEST(AttributesTest, BoolsTextsAndKeys) {
    CheckTable<bool>({{kMissing, true}, {"true", true}, {"TRUE", true}, {"false", false}, {"1", false}, {"", false}},
                     true, [](const Tolm::Node* n, bool f) { return Tolm::AttrBool(n, "Value", f); });
    CheckTable<std::string>({{kMissing, "none"}, {"", ""}, {"Some words, 1.5", "Some words, 1.5"}}, "none",
                            [](const Tolm::Node* n, const std::string& f) {
                                EXPECT_STREQ(Tolm::AttrText(n, "Value", f.c_str()),
                                             Tolm::AttrString(n, "Value", f.c_str()).c_str());
                                return Tolm::AttrString(n, "Value", f.c_str());
                            });
    CheckTable<Tolm::NameKey>(
        {{kMissing, Tolm::NameKey("Fall")}, {"Attack01B", Tolm::NameKey("Attack01")}, {"", Tolm::NameKey()}},
        Tolm::NameKey("Fall"),
        [](const Tolm::Node* n, const Tolm::NameKey& f) { return Tolm::AttrKey(n, "Value", f); });
}

TEST(AttributesTest, PairsRectsAndColours) {
    CheckTable<Tolm::Vec2>({{kMissing, {1, 1}}, {"1.5,-2", {1.5f, -2}}, {"3", {3, 0}}, {"1 ,2", {1, 0}}, {"", {0, 0}}},
                           {1, 1}, [](const Tolm::Node* n, Tolm::Vec2 f) { return Tolm::AttrPair(n, "Value", f); });
    CheckTable<Tolm::Rect>({{kMissing, {9, 9, 9, 9}}, {"1,2,3,4", {1, 2, 3, 4}}, {"1,2", {1, 2, 0, 0}}, {"", {}}},
                           {9, 9, 9, 9},
                           [](const Tolm::Node* n, const Tolm::Rect& f) { return Tolm::AttrRect(n, "Value", f); });
    CheckTable<Tolm::Color>({{kMissing, Tolm::kColorWhite},
                             {"255,0,0", Tolm::Color(0xFFFF0000u)},
                             {"300,-5,0,128", Tolm::Color(0x80FF0000u)},
                             {"", Tolm::kColorBlack}},
                            Tolm::kColorWhite,
                            [](const Tolm::Node* n, Tolm::Color f) { return Tolm::AttrColor(n, "Value", f); });
    // A colour key left empty is no key: the fallback, not opaque black.
    CheckTable<uint32_t>({{kMissing, 7u}, {"", 7u}, {"0,0,0,0", 0u}, {"255,0,255", 0xFFFF00FFu}}, 7u,
                         [](const Tolm::Node* n, uint32_t f) { return Tolm::AttrColorKey(n, "Value", f); });
}

TEST(AttributesTest, ReadIntoOnlyWhenPresent) {
    Tolm::Node node;
    node.AddAttribute("Phase", "4");
    node.AddAttribute("Pos", "3");
    node.AddAttribute("Color", "1,2,3");
    node.AddAttribute("Name", "");
    int phase = -1;
    EXPECT_TRUE(Tolm::ReadAttr(&node, "phase", &phase));
    EXPECT_EQ(phase, 4);
    int kept = -1;
    EXPECT_FALSE(Tolm::ReadAttr(&node, "Layer", &kept));
    EXPECT_FALSE(Tolm::ReadAttr(nullptr, "Phase", &kept));
    EXPECT_EQ(kept, -1);
    // A present value is read whole by its parser: nothing of the old value is mixed in.
    Tolm::Vec2 pos{8, 8};
    EXPECT_TRUE(Tolm::ReadAttr(&node, "Pos", &pos));
    EXPECT_EQ(pos, (Tolm::Vec2{3, 0}));
    Tolm::Color color = Tolm::kColorWhite;
    EXPECT_TRUE(Tolm::ReadAttr(&node, "Color", &color));
    EXPECT_EQ(color, Tolm::Color(0xFF010203u));
    Tolm::NameKey key("Old");
    EXPECT_TRUE(Tolm::ReadAttr(&node, "Name", &key));
    EXPECT_TRUE(key.IsZero());
    std::string text = "old";
    EXPECT_FALSE(Tolm::ReadAttr(&node, "Text", &text));
    EXPECT_EQ(text, "old");
}

TEST(AttributesTest, TruncToIntIsDefinedEverywhere) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int expected;
    } cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {2147483647.0, INT_MAX},
        {2147483647.5, INT_MAX},
        {static_cast<double>(2147483648.0f), INT_MAX},  // float(INT_MAX) is one past it
        {1e30, INT_MAX},
        {inf, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483649.0, INT_MIN},
        {-inf, INT_MIN},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tolm::TruncToInt(c.v), c.expected) << c.v;
    }
}

}  // namespace

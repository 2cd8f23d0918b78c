// ParamSet typing: which map each attribute lands in, and what it holds there.
#include "engine/data/ParamSet.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/Node.h"

namespace {

// Adds attributes as name and value texts to a ParamSet, then checks which of its seven typed maps
// each one lands in and what it holds there. Parts of the name such as "Rect", "Color", "Angle" or
// "Text" decide first; otherwise the form of the value does, with a name as the fallback. The
// enumerators stand in the order of the array in WhichMap, since the tests compare its index with
// their integer values. Keys are cut to eight characters, and the first value for a key stays
// within its map.
enum class Map { Float, Bool, Pair, Rect, Color, Name, Text };

// The one map that holds key, or -1 when none or several do.
int WhichMap(const Tolm::ParamSet& p, const Tolm::NameKey& key) {
    // The order here must follow the enumerators of Map, and the 7 in the loop must match both. A
    // new map needs all three changed together.
    bool in[] = {p.Floats().Find(key) != nullptr, p.Bools().Find(key) != nullptr,  p.Pairs().Find(key) != nullptr,
                 p.Rects().Find(key) != nullptr,  p.Colors().Find(key) != nullptr, p.Names().Find(key) != nullptr,
                 p.Texts().Find(key) != nullptr};
    int found = -1;
    for (int i = 0; i < 7; ++i) {
        if (in[i]) {
            // A key can sit in several maps when its attribute occurs with values of different
            // forms. The -1 matches no enumerator, so such a key fails the comparison.
            if (found >= 0) {
                return -1;
            }
            found = i;
        }
    }
    return found;
}

TEST(ParamSetTest, TypingTable) {
    struct Case {
        const char* name;
        const char* value;
        Map map;
    };
    // An empty value counts as a number. The form tests are strict: "True", a blank after the
    // comma, a third number and an exponent each turn the value into a name. Where the name
    // decides, the value is not consulted: RotSpeed lands among the floats even with "x".
    const Case cases[] = {
        {"Speed", "1.5", Map::Float},
        {"Speed", "-.5", Map::Float},
        {"Count", "", Map::Float},
        {"Loop", "true", Map::Bool},
        {"Loop", "false", Map::Bool},
        {"Loop", "True", Map::Name},
        {"Pos", "1.5,-2", Map::Pair},
        {"Pos", "1,2,3", Map::Name},
        {"Pos", "1, 2", Map::Name},
        {"HitRect", "1,2,3,4", Map::Rect},
        {"BaseColor", "255,0,0", Map::Color},
        {"ColorRect", "1,2,3,4", Map::Rect},  // "Rect" is tested before "Color"
        {"Angle", "90", Map::Float},
        {"Rotation", "90", Map::Float},
        {"RotSpeed", "x", Map::Float},
        {"TextureName", "Shot", Map::Text},
        {"SoundPath", "Data/Sound/Shot.wav", Map::Text},
        {"TextAngle", "90", Map::Float},  // "Angle" before "Text"
        {"rect", "1,2", Map::Pair},       // the name tests count letter case
        {"Next", "Attack01", Map::Name},
        {"Speed", "1e3", Map::Name},
    };
    for (const Case& c : cases) {
        // Rows repeat names such as Speed and Pos with values of different forms. In a shared set
        // they would fill several maps and WhichMap would give -1.
        Tolm::ParamSet p;
        p.Add(c.name, c.value);
        Tolm::NameKey key(c.name);
        EXPECT_EQ(WhichMap(p, key), static_cast<int>(c.map)) << c.name << " = " << c.value;
        EXPECT_TRUE(p.Has(key));
    }
}

TEST(ParamSetTest, ValuesInTheirMaps) {
    Tolm::ParamSet p;
    p.Add("Angle", "90");
    p.Add("Speed", "90");
    p.Add("Pos", "1.5,-2");
    p.Add("HitRect", "1,2");
    p.Add("BaseColor", "300,-5,0,128");
    p.Add("Next", "Attack01B");
    p.Add("HelpText", "Some words, 1.5");
    p.Add("Loop", "true");
    EXPECT_FLOAT_EQ(p.GetFloat("Angle", 0), 1.5707963f);
    // Angles are stored in radians: 90 * 0.017453292 is about 1.5707963. The exact comparison
    // holds only while the conversion is this one float multiplication. Speed has the same text
    // but keeps 90.
    EXPECT_EQ(p.GetFloat("Angle", 0), 90 * 0.017453292f);
    EXPECT_EQ(p.GetFloat("Speed", 0), 90.0f);
    EXPECT_EQ(p.GetPoint("Pos", 0, 0).x, 1.5f);
    EXPECT_EQ(p.GetPoint("Pos", 0, 0).y, -2.0f);
    // The name makes this a rect although the value has the form of a pair. The two missing
    // numbers become 0.
    Tolm::Rect r = p.GetRect("HitRect", {});
    EXPECT_EQ(r.x0, 1.0f);
    EXPECT_EQ(r.y0, 2.0f);
    EXPECT_EQ(r.x1, 0.0f);
    EXPECT_EQ(r.y1, 0.0f);
    // Channels are clamped to 0..255: 300 gives FF, -5 gives 00, 0 stays 00 and the alpha 128
    // gives 80, so the result is 0x80FF0000.
    EXPECT_EQ(p.GetColor("BaseColor", {}).argb, 0x80FF0000u);
    EXPECT_TRUE(p.GetName("Next", {}).EqualsString("Attack01"));
    EXPECT_EQ(p.GetText("HelpText", nullptr), "Some words, 1.5");
    EXPECT_TRUE(p.GetBool("Loop", false));
    // Missing keys give the defaults.
    EXPECT_EQ(p.GetFloat("None", 7), 7.0f);
    EXPECT_EQ(p.GetText("None", "dflt"), "dflt");
    EXPECT_EQ(p.GetColor("None", Tolm::Color(0x12345678u)).argb, 0x12345678u);
    EXPECT_EQ(p.GetPoint("None", 3, 4).y, 4.0f);
    EXPECT_FALSE(p.Has("None"));
    // TakeBool returns the value and removes it, so the second call falls back to its default and
    // the key is gone.
    EXPECT_TRUE(p.TakeBool("Loop", false));
    EXPECT_FALSE(p.TakeBool("Loop", false));
    EXPECT_FALSE(p.Has("Loop"));
}

TEST(ParamSetTest, FirstValueStaysAndKeysAreEightCharacters) {
    Tolm::Node node;
    node.AddAttribute("Speed", "1");
    node.AddAttribute("Speed", "2");
    node.AddAttribute("Speed", "fast");  // another form: a second map
    node.AddAttribute("Attack01A", "1");
    // Cut to eight characters, this is the same key as the line before, Attack01, so the 1 added
    // first stays.
    node.AddAttribute("Attack01B", "2");
    Tolm::ParamSet p;
    p.Read(&node);
    // A null node adds nothing and leaves the values already read in place.
    p.Read(nullptr);
    EXPECT_EQ(p.GetFloat("Speed", 0), 1.0f);
    EXPECT_TRUE(p.GetName("Speed", {}).EqualsString("fast"));
    EXPECT_EQ(p.GetFloat("Attack01", 0), 1.0f);
}

TEST(ParamSetTest, LongNamesAreTypedByTheirFirst31Bytes) {
    Tolm::ParamSet p;
    // The name is 33 bytes long, so its first 31 end in "Col" and the word is not found. Four
    // numbers without a telling name are a name value.
    std::string name = std::string(28, 'x') + "Color";  // "Color" starts at byte 28 of 31
    p.Add(name.c_str(), "1,2,3,4");
    EXPECT_EQ(WhichMap(p, Tolm::NameKey::FromString(name)), static_cast<int>(Map::Name));
    // 26 + 5 is exactly 31 bytes, so the whole word is seen. The filler letter differs from the
    // one above because keys keep eight characters; with the same letter both names would share
    // one key.
    std::string inside = std::string(26, 'y') + "Color";
    p.Add(inside.c_str(), "1,2,3,4");
    EXPECT_EQ(WhichMap(p, Tolm::NameKey::FromString(inside)), static_cast<int>(Map::Color));
}

}  // namespace

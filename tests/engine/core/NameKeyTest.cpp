// NameKey packing, equality, order and the map keyed by it.
#include "engine/core/NameKey.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ownership.h"

using Tolm::NameKey;

// A name is packed into two 32-bit words, four characters each with the first in the lowest byte,
// and unused bytes are zero: "Ab" gives 0x6241 and 0. Equality, order and map iteration all follow
// from these words, so names are told apart by their first eight characters and do not sort
// alphabetically.
TEST(NameKey, PacksCharactersLittleEndian) {
    NameKey k("ABCDEFGH");
    EXPECT_EQ(k.word0, 0x44434241u);
    EXPECT_EQ(k.word1, 0x48474645u);
    EXPECT_EQ(k.ToString(), "ABCDEFGH");
    NameKey shortKey("Ab");
    EXPECT_EQ(shortKey.word0, 0x6241u);
    EXPECT_EQ(shortKey.word1, 0u);
}

TEST(NameKey, LongNamesCutToEightAndEmptyIsZero) {
    EXPECT_EQ(NameKey("Attack01A"), NameKey("Attack01B"));
    EXPECT_EQ(NameKey::FromString("Attack01Whatever"), NameKey("Attack01"));
    EXPECT_TRUE(NameKey("").IsZero());
    EXPECT_TRUE(NameKey(static_cast<const char*>(nullptr)).IsZero());
    EXPECT_TRUE(NameKey::FromString("").IsZero());
    EXPECT_TRUE(NameKey("Root").EqualsString("Root"));
    EXPECT_FALSE(NameKey("Root").EqualsString("root"));
}

TEST(NameKey, OrderComparesSecondWordThenFirstUnsigned) {
    // Each pair: a is less than b.
    const std::vector<std::pair<const char*, const char*>> less = {
        {"Ba", "Ab"}, {"End", "Root"}, {"A", "AA"}, {"AA", "AAAAAAAA"}, {"", "A"}, {"zzzz", "AAAAA"},
    };
    for (const auto& [a, b] : less) {
        EXPECT_TRUE(NameKey::Less(a, b)) << a << " < " << b;
        EXPECT_FALSE(NameKey::Less(b, a)) << b << " !< " << a;
    }
    // High bytes count as unsigned: a Shift-JIS byte sorts after ASCII.
    EXPECT_TRUE(NameKey::Less("AAAA\x7F", "AAAA\x81"));
}

TEST(NameKeyMap, IteratesInKeyOrderAndFirstDefinitionWins) {
    Tolm::NameKeyMap<int*> map;
    EXPECT_TRUE(Tolm::InsertFirstByKey(map, "Root", new int(1)));
    EXPECT_TRUE(Tolm::InsertFirstByKey(map, "End", new int(2)));
    EXPECT_FALSE(Tolm::InsertFirstByKey(map, "Root", new int(3)));
    ASSERT_EQ(map.size(), 2u);
    // "End" comes first although it was inserted second: both second words are 0, and 0x646E45 is
    // below 0x746F6F52.
    EXPECT_EQ(map.begin()->first.ToString(), "End");
    ASSERT_NE(map.Find("Root"), nullptr);
    // Find gives a pointer to the stored int*, hence two dereferences; 1 shows that the refused
    // duplicate replaced nothing.
    EXPECT_EQ(**map.Find("Root"), 1);
    EXPECT_EQ(map.Find("Nope"), nullptr);
    Tolm::DeleteMapValues(map);
    EXPECT_TRUE(map.empty());
}

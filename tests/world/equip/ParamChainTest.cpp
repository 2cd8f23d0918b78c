// The modifier chain: priority order, add, multiply and fix, options, parent chains, texts, attacks, and rebuilding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/resource/ResourceManager.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "tests/world/DataTestSupport.h"
#include "world/attack/AttackData.h"
#include "world/equip/EquipData.h"
#include "world/equip/ModifierNames.h"
#include "world/equip/ParamChain.h"

namespace {

// Items written as files and held the way an owner holds them: in an equipment container.
class ItemMaker {
public:
    // Only a reference is kept, so the manager must outlive the maker. The fixtures below ensure
    // that by declaring resources_ before maker_.
    explicit ItemMaker(ResourceManager& resources) : resources_(resources) {}
    // values: the children of the "Value" section; param: the attributes of "Param".
    const EquipData* Make(const std::string& values, const std::string& param = "") {
        // The counter gives each item its own file, so a later item cannot overwrite an earlier
        // one or share its path.
        std::string path = dir_ / ("Item" + std::to_string(next_++) + ".xml");
        // The two sections stand side by side at the top level, without an enclosing root element.
        // Neither string is escaped, so callers must pass well-formed markup.
        testsupport::WriteFileBytes(path, "<Param " + param + "/><Value>" + values + "</Value>");
        // The pointer belongs to the container. Callers do not release it and may use it only
        // while this maker lives.
        return items_.FindPayload(items_.Add(path.c_str(), &resources_));
    }
    EquipContainer& Items() { return items_; }

private:
    ResourceManager& resources_;
    testsupport::TempDir dir_;
    // Declared after dir_, so the items are let go before the folder of their files is destroyed.
    EquipContainer items_;
    int next_ = 0;
};

// Builds a single entry. Joining two results with + puts both entries in one item, while listing
// them separately in a case makes two items. The option attribute is written even when empty,
// which the cases use for an entry without an option.
std::string Entry(const char* name, const char* type, float value, int prio = 0, const char* option = "") {
    return std::string("<V Name=\"") + name + "\" Type=\"" + type + "\" Value=\"" + std::to_string(value) +
           "\" Prio=\"" + std::to_string(prio) + "\" Option=\"" + option + "\" />";
}

struct ChainCase {
    const char* name;
    std::vector<std::string> own;     // one entry list per item, in equip order
    std::vector<std::string> parent;  // the parent chain's items; none: no parent
    const char* query;
    const char* option;
    float base;
    float expected;
};

class ParamChainTableTest : public testing::TestWithParam<ChainCase> {
protected:
    ResourceManager resources_;
    ItemMaker maker_{resources_};
};

TEST_P(ParamChainTableTest, AppliesTheCollectedEntries) {
    const ChainCase& c = GetParam();
    ParamChain parent;
    for (const std::string& values : c.parent) {
        // The parent is filled before the chain under test is made, and it is declared first so
        // that it also outlives the chain pointing to it.
        parent.AddEquip(maker_.Make(values));
    }
    // An empty list means no parent at all, not a parent without items, so these cases also cover
    // a null parent.
    ParamChain chain(c.parent.empty() ? nullptr : &parent);
    for (const std::string& values : c.own) {
        chain.AddEquip(maker_.Make(values));
    }
    // Only the chain's own items are listed here; the parent's add to the result but not to this
    // count.
    ASSERT_EQ(chain.Items().size(), c.own.size());
    // Entries are applied one after another to a running value in ascending prio. From base 1, Add
    // 2 at prio 0 and Mul 3 at prio 1 give (1 + 2) * 3 = 9; with the prios swapped the result is 1
    // * 3 + 2 = 5.
    EXPECT_FLOAT_EQ(chain.Apply(c.base, c.query, c.option), c.expected);
}

// Fix replaces the running value, so its place decides what survives: in "fix last wins" (1 + 2) *
// 3 = 9 is overwritten by 7, while in "fix then add" 10 still gains 2. Parent entries are sorted
// together with the chain's own, so a parent's Add at prio -1 comes before an own Mul at prio 0:
// (1 + 1) * 2 = 4. Only on equal prio do own entries go first, as in Fix 5 followed by the
// parent's Add 1, which gives 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamChainTableTest,
    testing::Values(
        ChainCase{"no items: the base", {}, {}, "Accel", "", 1.5f, 1.5f},
        ChainCase{"other names do not count", {Entry("Decel", "Add", 9)}, {}, "Accel", "", 1, 1},
        ChainCase{
            "add then multiply", {Entry("Accel", "Add", 2, 0) + Entry("Accel", "Mul", 3, 1)}, {}, "Accel", "", 1, 9},
        ChainCase{"multiply then add by prio",
                  {Entry("Accel", "Add", 2, 1) + Entry("Accel", "Mul", 3, 0)},
                  {},
                  "Accel",
                  "",
                  1,
                  5},
        ChainCase{"prio orders across items",
                  {Entry("Accel", "Add", 2, 1), Entry("Accel", "Mul", 3, 0)},
                  {},
                  "Accel",
                  "",
                  1,
                  5},
        ChainCase{"negative prio goes first",
                  {Entry("Accel", "Mul", 3, 0), Entry("Accel", "Add", 2, -4)},
                  {},
                  "Accel",
                  "",
                  1,
                  9},
        ChainCase{"fix then add", {Entry("Accel", "Fix", 10, 0) + Entry("Accel", "Add", 2, 1)}, {}, "Accel", "", 1, 12},
        ChainCase{"fix last wins",
                  {Entry("Accel", "Add", 2, 0) + Entry("Accel", "Fix", 7, 5) + Entry("Accel", "Mul", 3, 1)},
                  {},
                  "Accel",
                  "",
                  1,
                  7},
        ChainCase{"equal prio keeps file order",
                  {Entry("Accel", "Fix", 2) + Entry("Accel", "Add", 3)},
                  {},
                  "Accel",
                  "",
                  1,
                  5},
        ChainCase{"equal prio keeps file order, reversed",
                  {Entry("Accel", "Add", 3) + Entry("Accel", "Fix", 2)},
                  {},
                  "Accel",
                  "",
                  1,
                  2},
        ChainCase{
            "equal prio keeps item order", {Entry("Accel", "Fix", 2), Entry("Accel", "Mul", 4)}, {}, "Accel", "", 1, 8},
        ChainCase{"flag changes nothing", {Entry("Accel", "Flag", 99)}, {}, "Accel", "", 4, 4},
        ChainCase{"unknown type adds", {Entry("Accel", "Pow", 2)}, {}, "Accel", "", 1, 3},
        ChainCase{"two items add up", {Entry("Reload", "Add", 1), Entry("Reload", "Add", 1)}, {}, "Reload", "", 10, 12},
        ChainCase{
            "own items before the parent's", {Entry("Ammo", "Fix", 5)}, {Entry("Ammo", "Add", 1)}, "Ammo", "", 0, 6},
        ChainCase{"the parent's lower prio first",
                  {Entry("Ammo", "Mul", 2, 0)},
                  {Entry("Ammo", "Add", 1, -1)},
                  "Ammo",
                  "",
                  1,
                  4},
        ChainCase{"parent alone", {}, {Entry("Ammo", "Mul", 3)}, "Ammo", "", 2, 6},
        ChainCase{
            "option asked: entries without it do not count", {Entry("Accel", "Add", 5)}, {}, "Accel", "Boost", 1, 1},
        ChainCase{"option asked: its entries count",
                  {Entry("Accel", "Add", 5, 0, "Boost") + Entry("Accel", "Add", 7, 0, "Walk")},
                  {},
                  "Accel",
                  "Boost",
                  1,
                  6},
        ChainCase{"no option: every option counts",
                  {Entry("Accel", "Add", 5, 0, "Boost") + Entry("Accel", "Add", 7, 0, "Walk")},
                  {},
                  "Accel",
                  "",
                  1,
                  13},
        // The three names later parts ask for but the modifier list leaves out work like any other.
        ChainCase{"stealth halves a sensing range",
                  {Entry(modifier::kStealth, "Mul", 0.5f)},
                  {},
                  modifier::kStealth,
                  "",
                  300,
                  150},
        ChainCase{"jammer from zero", {Entry(modifier::kJammer, "Add", 100)}, {}, modifier::kJammer, "", 0, 100},
        ChainCase{"radar speed",
                  {Entry(modifier::kRadarSpeed, "Add", 2) + Entry(modifier::kRadarSpeed, "Mul", 2, 1)},
                  {},
                  modifier::kRadarSpeed,
                  "",
                  3,
                  10}),
    testsupport::CaseName());

class ParamChainTest : public testing::Test {
protected:
    ResourceManager resources_;
    ItemMaker maker_{resources_};
};

TEST_F(ParamChainTest, CollectSortsStablyAcrossItemsAndParent) {
    // Each entry has a different value, so the list of values alone shows where every entry ended
    // up after sorting.
    const EquipData* inParent = maker_.Make(Entry("Regen", "Add", 1, 0) + Entry("Regen", "Add", 2, -1));
    const EquipData* first = maker_.Make(Entry("Regen", "Add", 3, 0) + Entry("Regen", "Add", 4, 1));
    const EquipData* second = maker_.Make(Entry("Regen", "Add", 5, 0));
    ParamChain parent;
    parent.AddEquip(inParent);
    ParamChain chain(&parent);
    chain.AddEquip(first);
    chain.AddEquip(second);
    std::vector<const EquipValue*> out;
    // The sort must be stable. Values 3, 5 and 1 all have prio 0 and can only keep their
    // collecting order, own items before the parent's, if equal entries are never swapped.
    chain.Collect(out, "Regen");
    std::vector<float> order;
    for (const EquipValue* v : out) {
        order.push_back(v->value);
    }
    // Prio -1; then prio 0: own items in order, then the parent's; then prio 1.
    EXPECT_EQ(order, (std::vector<float>{2, 3, 5, 1, 4}));
}

TEST_F(ParamChainTest, GetStringTakesTheFirstCollectedEntry) {
    // These entries have a string and no Type or Value, as only the text matters here. The later
    // prio is equipped first, so a lookup that merely followed equip order would return "Late".
    const EquipData* late = maker_.Make("<V Name=\"Interfere\" String=\"Late\" Prio=\"3\" />");
    const EquipData* early = maker_.Make("<V Name=\"Interfere\" String=\"Early\" Prio=\"1\" />");
    ParamChain chain;
    // An empty chain gives an empty string, and so does a name that no entry has.
    EXPECT_EQ(chain.GetString(modifier::kInterfere), "");
    chain.AddEquip(late);
    chain.AddEquip(early);
    EXPECT_EQ(chain.GetString(modifier::kInterfere), "Early");
    EXPECT_EQ(chain.GetString("Other"), "");
}

TEST_F(ParamChainTest, FirstAttackIsTheFirstOwnItemThatCarriesOne) {
    // The item files lie in a temporary folder, so the attacks are named through the fixture
    // folder instead of relative to the item.
    const std::string sub = datatest::FixtureDir("attack") + "/Splinter.xml";
    const std::string bare = datatest::FixtureDir("attack") + "/Bare.xml";
    const EquipData* none = maker_.Make("");
    const EquipData* splinter = maker_.Make("", "Attack=\"" + sub + "\"");
    const EquipData* plain = maker_.Make("", "Attack=\"" + bare + "\"");
    ParamChain parent;
    // The parent does carry an attack. The null results below therefore show that FirstAttack does
    // not look into the parent, unlike Apply and Collect.
    parent.AddEquip(plain);
    ParamChain chain(&parent);
    EXPECT_EQ(chain.FirstAttack(), nullptr);  // never the parent's
    chain.AddEquip(none);
    EXPECT_EQ(chain.FirstAttack(), nullptr);
    chain.AddEquip(splinter);
    // A second item with an attack, added later, must not displace the first. Equip order decides
    // here, as an attack has no prio.
    chain.AddEquip(plain);
    // Checked before comparing, since two null pointers would also be equal and let the test pass
    // without any attack loaded.
    ASSERT_NE(chain.FirstAttack(), nullptr);
    // The pointers are the same: the chain hands out the item's own attack data and makes no copy.
    EXPECT_EQ(chain.FirstAttack(), splinter->GetAttackData());
}

TEST_F(ParamChainTest, ItemsCountAtOnceAndAreDroppedByRebuildingTheChain) {
    const EquipData* booster = maker_.Make(Entry("Accel", "Mul", 2));
    // Prio -1 places this Add before the booster's Mul, although it is equipped later: (3 - 1) * 2
    // = 4. Applied in equip order it would be 3 * 2 - 1 = 5.
    const EquipData* weight = maker_.Make(Entry("Accel", "Add", -1, -1));
    // Made with new because DeleteParamChain both frees the chain and sets the caller's pointer to
    // null, which is what makes a second call harmless.
    auto* chain = new ParamChain();
    chain->AddEquip(nullptr);  // an item that did not load is skipped
    chain->AddEquip(booster);
    EXPECT_FLOAT_EQ(chain->Apply(3, "Accel"), 6);  // nothing cached
    chain->AddEquip(weight);
    EXPECT_FLOAT_EQ(chain->Apply(3, "Accel"), 4);
    // Taking an item off is a new chain without it; the items stay with their holder.
    DeleteParamChain(chain);
    EXPECT_EQ(chain, nullptr);
    chain = new ParamChain();
    chain->AddEquip(weight);
    // Without the booster only the weight counts: 3 - 1 = 2.
    EXPECT_FLOAT_EQ(chain->Apply(3, "Accel"), 2);
    // Deleting a chain must not touch its items. Both are still in the container, and the weight
    // has just been used again by the new chain.
    EXPECT_EQ(maker_.Items().Entries().size(), 2u);
    DeleteParamChain(chain);
    DeleteParamChain(chain);  // twice is harmless
}

}  // namespace

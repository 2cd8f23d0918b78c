// The technology page: pips, costs and buttons, the upgrade request, its confirmation and save, and the
// unlock list with what each item needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/resource/ResourceManager.h"
#include "frontend/customize/SelectCustomize.h"
#include "frontend/support/PageKit.h"
#include "frontend/support/SelectMenuText.h"
#include "frontend/technology/TechnologyPage.h"
#include "frontend/technology/TechnologyTable.h"
#include "frontend/technology/Texts.h"
#include "world/DataTestSupport.h"

namespace {

using fronttest::PageKit;
using fronttest::SaveFixture;
using fronttest::SaveState;

// Drives a TechnologyPage by direct calls, as a menu handler would, and reads back what it put on
// the fake sprites, in the save and in the list of sounds. The fixture's Load builds the page on a
// given save and opens the Tech layer. An upgrade then takes three steps: OnUp chooses the
// technology and requests the confirmation, a frame opens that layer, and Upgrade spends the
// medals. The costs and unlocks come from the technology file of the game fixture, so changing
// that file changes the numbers expected here.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kFaint = 0x60FFFFFFu;
constexpr uint32_t kGrey = 0xFF808080u;

// A bone name carries its technology as a case-sensitive prefix, and the rest may be a level or a
// suffix such as Up or Nx. Names without a known prefix give the zero key.
TEST(TechnologyPageText, KindOfNameAndFirstNumber) {
    EXPECT_EQ(TechnologyPage::KindOfName("MetalUp"), Tolm::NameKey("Metal"));
    EXPECT_EQ(TechnologyPage::KindOfName("Mech2"), Tolm::NameKey("Mech"));
    EXPECT_EQ(TechnologyPage::KindOfName("ElecNx"), Tolm::NameKey("Elec"));
    EXPECT_TRUE(TechnologyPage::KindOfName("Upgrade").IsZero());
    EXPECT_TRUE(TechnologyPage::KindOfName("metal").IsZero());
    // The second argument is the fallback for text without a number, so -1 for "MetalUp" and "" is
    // not a parsed value. A sign or a leading point belongs to the number, and parsing ends at the
    // first character that does not fit: "A12B3" gives 12.
    struct Case {
        const char* text;
        float number;
    } cases[] = {{"Metal3", 3.0f}, {"MetalUp", -1.0f}, {"Chem-2", -2.0f}, {"x.5", 0.5f}, {"", -1.0f}, {"A12B3", 12.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ParseFirstNumber(c.text, -1.0f), c.number) << c.text;
    }
    EXPECT_EQ(TechnologyPage::ColorOf("Metal").argb, 0xFFFFB4B4u);
    EXPECT_EQ(TechnologyPage::ColorOf("Elec").argb, 0xFFB4B4FFu);
    EXPECT_EQ(TechnologyPage::ColorOf("Other").argb, kWhite);
}

// Holds one page with all it depends on. The page keeps working on the table, the customize object
// and the save it was given, so they are declared before it and destroyed after it.
class TechnologyPageTest : public ::testing::Test {
protected:
    // The order matters: the table reads the save, the customize object needs the table, and the
    // page needs all three. Top is loaded before Tech is pushed and shown. Sounds played up to
    // then are dropped, so a test sees just those of its own actions. A test may call this again
    // to start over with another save; tech_ then points to the newly opened layer.
    void Load(const SaveState& state) {
        fixture_.Reset(state);
        table_ = std::make_unique<TechnologyTable>(fixture_.save);
        ASSERT_TRUE(table_->Load());
        customize_ = std::make_unique<SelectCustomize>(table_.get(), resources_);
        customize_->Load(kit_.Layer("Top"), fixture_.save.GetCustomize());
        page_ = std::make_unique<TechnologyPage>(table_.get(), customize_.get(), fixture_.save);
        page_->Load(kit_.Layer("Top"));
        tech_ = kit_.Open("Tech");
        page_->ShowTechPage(tech_);
        kit_.played.clear();
    }
    // The total is 5 above the medals in hand, so a page that mixed up the two would fail: 30
    // medals go with a total of 35.
    static SaveState Medals(int medals, std::vector<std::pair<std::string, int>> technology) {
        SaveState state;
        state.medals = medals;
        state.medalTotal = medals + 5;
        state.technology = std::move(technology);
        return state;
    }

    // Comes first because the table is loaded without a path and finds its file through the game
    // folder.
    datatest::InDir inGame_{fronttest::GameFixture()};
    datatest::CapturedLog log_;
    ResourceManager resources_;
    SaveFixture fixture_;
    PageKit kit_{fronttest::kSelectMenuXml, {"Top", "Page", "Cell"}};
    std::unique_ptr<TechnologyTable> table_;
    std::unique_ptr<SelectCustomize> customize_;
    std::unique_ptr<TechnologyPage> page_;
    MenuLayer* tech_ = nullptr;
};

TEST_F(TechnologyPageTest, LevelsAndMedalsOnTheTopLayer) {
    Load(Medals(7, {{"Metal", 2}, {"Elec", 1}}));
    MenuLayer* top = kit_.Layer("Top");
    EXPECT_EQ(PageKit::Text(top, "Metal"), "2");
    // Mech has no entry in the save and shows as level 0.
    EXPECT_EQ(PageKit::Text(top, "Mech"), "0");
    EXPECT_EQ(PageKit::Text(top, "Elec"), "1");
    EXPECT_EQ(PageKit::Text(top, "Medal"), "7");
}

TEST_F(TechnologyPageTest, PipsUpToTheLevelAreOpaque) {
    Load(Medals(30, {{"Metal", 1}}));
    // Pips are numbered from 0, so level 1 lights two of them, and the maximum of 3 gives four in
    // all.
    EXPECT_EQ(PageKit::Color(tech_, "Metal0"), kWhite);
    EXPECT_EQ(PageKit::Color(tech_, "Metal1"), kWhite);
    EXPECT_EQ(PageKit::Color(tech_, "Metal2"), kFaint);
    EXPECT_EQ(PageKit::Color(tech_, "Metal3"), kFaint);
    EXPECT_EQ(PageKit::Bone(tech_, "Metal4"), nullptr);  // past the maximum: untouched
    EXPECT_EQ(PageKit::Text(tech_, "Metal"), "1");
    // The cost of going from level 1 to 2; 30 medals cover it, so the button below is white.
    EXPECT_EQ(PageKit::Text(tech_, "MetalNx"), "4");
    EXPECT_EQ(PageKit::Color(tech_, "MetalUp"), kWhite);
    EXPECT_EQ(PageKit::Help(tech_, "MetalUp"), techtext::UseMedals);
    EXPECT_EQ(PageKit::Text(tech_, "Medal"), "30");
    EXPECT_EQ(PageKit::Text(tech_, "Total"), "35");
}

TEST_F(TechnologyPageTest, TooFewMedalsGreyTheButtonAndUpOnlyPlaysTheCancelSound) {
    Load(Medals(10, {{"Metal", 2}}));  // next Metal level costs 12
    EXPECT_EQ(PageKit::Text(tech_, "MetalNx"), "12");
    EXPECT_EQ(PageKit::Color(tech_, "MetalUp"), kGrey);
    EXPECT_EQ(PageKit::Help(tech_, "MetalUp"), techtext::MedalsShort);
    page_->OnUp(tech_, "MetalUp");
    // A requested confirmation would open at the next update, so without this frame its absence
    // would prove nothing.
    kit_.Frame();
    // Sound keys are cut to 8 characters, and 20 stands for a volume of 0.2.
    EXPECT_EQ(kit_.played, (std::vector<std::string>{"sound:MenuCanc:20"}));
    EXPECT_EQ(kit_.Layer("TechConf"), nullptr);
    EXPECT_FALSE(page_->IsPinned());
}

TEST_F(TechnologyPageTest, AtTheMaximumTheCostIsZeroAndUpIsRefused) {
    Load(Medals(50, {{"Chem", 1}}));
    // A cost of 0 does not make the upgrade affordable: the maximum is tested apart from the
    // medals, and the help text names it as the reason.
    EXPECT_EQ(PageKit::Text(tech_, "ChemNx"), "0");
    EXPECT_EQ(PageKit::Color(tech_, "ChemUp"), kGrey);
    EXPECT_EQ(PageKit::Help(tech_, "ChemUp"), techtext::LevelAtMaximum);
    page_->OnUp(tech_, "ChemUp");
    EXPECT_EQ(kit_.played, (std::vector<std::string>{"sound:MenuCanc:20"}));
    // The refused OnUp left no technology chosen, so Upgrade has nothing to act on.
    page_->Upgrade(tech_);  // nothing chosen: nothing happens
    EXPECT_EQ(fixture_.save.GetMedalNum(), 50);
}

TEST_F(TechnologyPageTest, UpOpensTheConfirmationWithCostAndMedalsLeft) {
    Load(Medals(30, {{"Metal", 2}}));
    page_->OnUp(tech_, "MetalUp");
    EXPECT_EQ(kit_.played, (std::vector<std::string>{"sound:MenuDeci:20"}));
    EXPECT_TRUE(page_->IsPinned());
    EXPECT_EQ(page_->GetTechnology(), Tolm::NameKey("Metal"));
    // The next level's unlocks are on the page: Secret needs Metal 2, so level 3 unlocks nothing.
    EXPECT_EQ(PageKit::Text(tech_, "Dev"), "3");
    kit_.Frame();  // the confirmation opens at the next update
    MenuLayer* confirm = kit_.Layer("TechConf");
    ASSERT_NE(confirm, nullptr);
    page_->ShowConfirm(confirm);
    EXPECT_EQ(PageKit::Text(confirm, "Level"), "3");
    EXPECT_EQ(PageKit::Text(confirm, "Medal"), "30");
    EXPECT_EQ(PageKit::Text(confirm, "Use"), "12");
    // Medals left after paying: 30 - 12 = 18.
    EXPECT_EQ(PageKit::Text(confirm, "Result"), "18");
    EXPECT_EQ(PageKit::Piece(confirm, "Icon"), "Metal");
    EXPECT_EQ(PageKit::Color(confirm, "Icon"), 0xFFFFB4B4u);
    EXPECT_EQ(PageKit::Color(confirm, "Level"), 0xFFFFB4B4u);
}

TEST_F(TechnologyPageTest, UpgradeSpendsTheMedalsRaisesTheLevelAndSavesAtOnce) {
    Load(Medals(30, {{"Metal", 2}}));
    page_->OnUp(tech_, "MetalUp");
    kit_.Frame();
    page_->Upgrade(kit_.Layer("TechConf"));
    EXPECT_EQ(fixture_.save.GetMedalNum(), 18);
    EXPECT_EQ(table_->GetLevel("Metal"), 3);
    // Read from the file into a separate object, which shows that the upgrade reached the disk and
    // not just the save in memory.
    SaveData written = fixture_.Reread();
    EXPECT_EQ(written.GetMedalNum(), 18);
    EXPECT_EQ(written.GetTechLevel("Metal"), 3);
    // The pages show the new state.
    EXPECT_EQ(PageKit::Text(tech_, "Medal"), "18");
    EXPECT_EQ(PageKit::Text(tech_, "Metal"), "3");
    EXPECT_EQ(PageKit::Color(tech_, "Metal3"), kWhite);
    EXPECT_EQ(PageKit::Help(tech_, "MetalUp"), techtext::LevelAtMaximum);
    // The level shown stays at 3, since there is no level 4 to move on to.
    EXPECT_EQ(PageKit::Text(tech_, "Dev"), "3");
    EXPECT_EQ(PageKit::Text(kit_.Layer("Top"), "Metal"), "3");
    EXPECT_EQ(PageKit::Text(kit_.Layer("Top"), "Medal"), "18");
    // A second confirmation at the maximum does nothing.
    page_->Upgrade(kit_.Layer("TechConf"));
    EXPECT_EQ(fixture_.save.GetMedalNum(), 18);
}

TEST_F(TechnologyPageTest, UpgradeRechecksTheMedals) {
    Load(Medals(4, {}));
    page_->OnUp(tech_, "MetalUp");  // costs 2
    kit_.Frame();
    // OnUp accepted the request with 4 medals against a cost of 2. With 1 left the cost is no
    // longer covered, so Upgrade has to test again and change neither level nor medals.
    fixture_.save.SpendMedals(3);  // spent meanwhile: 1 left
    page_->Upgrade(kit_.Layer("TechConf"));
    EXPECT_EQ(table_->GetLevel("Metal"), 0);
    EXPECT_EQ(fixture_.save.GetMedalNum(), 1);
}

TEST_F(TechnologyPageTest, HoveringShowsWhatALevelUnlocksUntilAClickPinsIt) {
    Load(Medals(0, {}));
    // The bone name selects technology and level, here Mech 1; the last argument is false for
    // hovering and true for a click.
    page_->OnView(tech_, "Mech1", false);
    EXPECT_EQ(PageKit::Text(tech_, "Dev"), "1");
    EXPECT_EQ(PageKit::Piece(tech_, "DevIcon"), "Mech");
    EXPECT_EQ(PageKit::Color(tech_, "DevIcon"), 0xFFFFFFB4u);
    ASSERT_EQ(PageKit::List(tech_)->GetItemCount(), 1);  // the booster
    EXPECT_EQ(PageKit::ItemText(tech_, 0, "Name"), "Booster");
    EXPECT_EQ(PageKit::ItemPiece(tech_, 0, "Icon"), "BoostIc");
    EXPECT_EQ(PageKit::ItemHelp(tech_, 0), "Faster.");
    EXPECT_EQ(PageKit::ItemColor(tech_, 0, "Name"), kGrey);  // Mech is still 0

    page_->OnView(tech_, "Chem1", true);
    EXPECT_TRUE(page_->IsPinned());
    EXPECT_EQ(PageKit::Piece(tech_, "DevIcon"), "Chem");
    page_->OnView(tech_, "Mech2", false);  // pinned: nothing
    EXPECT_EQ(PageKit::Piece(tech_, "DevIcon"), "Chem");
    // A click still changes the view while it is pinned; just hovering is ignored. An Up button
    // stands for the current level plus one, here 0 + 1.
    page_->OnView(tech_, "MetalUp", true);  // the next level of Metal: 1
    EXPECT_EQ(PageKit::Piece(tech_, "DevIcon"), "Metal");
    EXPECT_EQ(PageKit::Text(tech_, "Dev"), "1");
    page_->OnView(tech_, "Upgrade", true);  // no technology: nothing shown
    EXPECT_EQ(PageKit::Piece(tech_, "DevIcon"), "Metal");
}

TEST_F(TechnologyPageTest, EachRowShowsTheLevelsItNeedsAndHiddenItemsStayHidden) {
    // Before the all clear the hidden weapon is not listed at all.
    Load(Medals(0, {{"Metal", 2}}));
    page_->OnView(tech_, "Metal2", true);
    EXPECT_EQ(PageKit::List(tech_)->GetItemCount(), 0);
    // After it, Metal 2 and Mech 1 unlock it: listed, but hidden while Mech is short.
    SaveState listed = Medals(0, {{"Metal", 2}});
    listed.allClear = true;
    Load(listed);
    page_->OnView(tech_, "Metal2", true);
    ASSERT_EQ(PageKit::List(tech_)->GetItemCount(), 1);
    EXPECT_EQ(PageKit::ItemText(tech_, 0, "Name"), "??????");
    EXPECT_EQ(PageKit::ItemPiece(tech_, 0, "Icon"), "Hide");
    EXPECT_EQ(PageKit::ItemHelp(tech_, 0), techtext::HiddenHelp);
    EXPECT_EQ(PageKit::ItemColor(tech_, 0, "Name"), kGrey);
    // The levels needed stay visible while name, icon and help are masked. Elec is not a
    // condition, so it gets dashes and a faint icon.
    EXPECT_EQ(PageKit::ItemText(tech_, 0, "Metal"), "2");
    EXPECT_EQ(PageKit::ItemText(tech_, 0, "Mech"), "1");
    EXPECT_EQ(PageKit::ItemText(tech_, 0, "Elec"), "--");
    EXPECT_EQ(PageKit::ItemColor(tech_, 0, "MetalIcon"), kWhite);
    EXPECT_EQ(PageKit::ItemColor(tech_, 0, "ElecIcon"), kFaint);

    // With Mech at 1 both conditions hold, so the same row now shows its real name and icon in
    // white.
    SaveState cleared = Medals(0, {{"Metal", 2}, {"Mech", 1}});
    cleared.allClear = true;
    Load(cleared);
    page_->OnView(tech_, "Metal2", true);
    EXPECT_EQ(PageKit::ItemText(tech_, 0, "Name"), "Secret");
    EXPECT_EQ(PageKit::ItemPiece(tech_, 0, "Icon"), "SecretIc");
    EXPECT_EQ(PageKit::ItemColor(tech_, 0, "Name"), kWhite);
}

}  // namespace

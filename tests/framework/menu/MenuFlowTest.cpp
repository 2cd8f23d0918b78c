// Menu scripts: opening and closing orders, pending opens, overlays, events, mouse records, cursor and help text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/menu/Menu.h"
#include "framework/menu/MenuCursor.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/TypedText.h"
#include "tests/framework/menu/MenuTestKit.h"

namespace {

using menutest::FakeSprite;
using menutest::FakeSpriteSpec;
using Lines = std::vector<std::string>;

// Plays whole menus frame by frame against fake sprites, scripted input and a listener that writes
// each callback as a line of text. A test sets keys or the mouse, calls Frame, and compares the
// lines in the order they came, so the order of events is checked as well as their presence.
// MenuData supplies the layers from Flow.xml and the Menu keeps a stack of them, with overlays
// held apart. Opening a layer on a running menu waits for the next frame, and open or close animes
// delay the change of state further. The data, listener and environment have to outlive the menu,
// which still uses them while it is destroyed.
std::string FixturePath(const char* name) {
    return std::string(std::getenv("VESKARO_SOURCE_DIR")) + "/tests/framework/menu/fixtures/" + name;
}

FakeSpriteSpec MainSprite() {
    FakeSpriteSpec spec;
    // Each bone has a rectangle relative to its position. A covers x 100 to 150 and C starts at
    // 151, so the mouse can cross from one to the other in two pixels, which is less than a drag
    // needs.
    spec.bones = {{"Cur", {0, 0, 10, 10}, 0, 0},
                  {"A", {0, 0, 50, 20}, 100, 100},
                  {"B", {0, 0, 50, 20}, 100, 200},
                  {"C", {0, 0, 50, 20}, 151, 100},
                  {"Help", {0, 0, 100, 20}, 0, 300}};
    // Open and Close last two frames, so a layer changes state in the third; the tests count their
    // frames by this.
    spec.animes = {{"Open", 2}, {"Close", 2}, {"Wait", 100}};
    return spec;
}

// Without any animes the layer has nothing to wait for, so it opens and closes within a single
// frame.
FakeSpriteSpec SubSprite() {
    FakeSpriteSpec spec;
    spec.bones = {{"S", {0, 0, 20, 20}, 500, 500}};
    return spec;
}

class MenuFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto assets = std::make_unique<menutest::FakeAssets>(
            std::map<std::string, FakeSpriteSpec>{{"Main", MainSprite()}, {"Sub", SubSprite()}}, &played_);
        // Taken before the move, since data_ owns the assets afterwards.
        assets_ = assets.get();
        data_ = std::make_unique<MenuData>(std::move(assets), &services_);
        ASSERT_TRUE(data_->Load(FixturePath("Flow.xml").c_str()));
        // The menu is only created here. Starting it is left to the test, which may want to change
        // the layer data first.
        menu_ = std::make_unique<Menu>(&listener_);
    }
    void Start() { menu_->Start(data_.get()); }
    void Frame() {
        menu_->Update();
        // A listener may delete the menu during Update, so the pointer has to be checked again
        // before drawing.
        if (menu_ != nullptr) {
            menu_->Draw();
        }
        env_.Next();
    }
    // Starts and runs the open anime of the root layer out.
    void StartActive() {
        Start();
        // Two frames of the Open anime and the one that makes the layer active.
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
        ASSERT_EQ(Main()->GetState(), kMenuLayerActive);
        // Lines and sounds from the opening are thrown away, so tests compare only what they cause
        // themselves.
        listener_.Take();
        played_.clear();
    }
    // Looked up on each call because a closed layer is destroyed and a reopened one is a new
    // object.
    MenuLayer* Main() const { return menu_->FindLayer("Main"); }
    FakeSprite* MainSpriteOf() const { return static_cast<FakeSprite*>(Main()->GetSprite()); }
    void PointAt(float x, float y) {
        env_.mouseX = x;
        env_.mouseY = y;
    }

    menutest::ScriptedEnvironment env_;
    // Built on env_, so it has to be declared after it.
    ResourceServices services_ = menutest::MenuServices(env_);
    menutest::RecordingListener listener_;
    std::vector<std::string> played_;
    menutest::FakeAssets* assets_ = nullptr;
    std::unique_ptr<MenuData> data_;
    // Declared last and therefore destroyed first, while the data, the services and the listener
    // still exist; its close actions run at that moment.
    std::unique_ptr<Menu> menu_;
};

TEST_F(MenuFlowTest, OpenPushCoverAndReturn) {
    Start();
    EXPECT_EQ(listener_.Take(), (Lines{"cursor A from -", "open Main"}));
    EXPECT_EQ(MainSpriteOf()->plays, (Lines{"Open:0"}));
    EXPECT_TRUE(MainSpriteOf()->IsVisible());
    Frame();
    Frame();
    EXPECT_EQ(Main()->GetState(), kMenuLayerOpening);  // no input while opening
    Frame();
    EXPECT_EQ(Main()->GetState(), kMenuLayerActive);
    EXPECT_EQ(MainSpriteOf()->plays.back(), "Wait:0");

    env_.menuKeys[0] = false;  // Ok
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"object notify A Start 0", "layer notify Main Any 0"}));
    // The Decide action only notes the layer. It is created in the next frame, after the current
    // events have been handled.
    EXPECT_EQ(menu_->GetPendingLayer(), Tolm::NameKey("Sub"));
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"open Sub"}));
    EXPECT_EQ(menu_->GetTopLayer()->GetName(), Tolm::NameKey("Sub"));
    EXPECT_TRUE(Main()->IsCovered());
    // A covered layer is tinted grey, and it gets white back once the layer above is gone.
    EXPECT_EQ(MainSpriteOf()->GetColor(), Tolm::Color(0xFF808080u));
    EXPECT_EQ(Main()->GetLayerColor(), Tolm::Color(0xFF808080u));

    // Sub has no cursor: its object's Decide never runs; the layer's own does (an overlay).
    env_.menuKeys[0] = false;
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"open Pop"}));
    EXPECT_EQ(menu_->GetOverlays().size(), 1u);
    // The overlay does not become the top of the stack, so keys still go to Sub.
    EXPECT_EQ(menu_->GetTopLayer()->GetName(), Tolm::NameKey("Sub"));

    // The overlay's time event of frame 0 runs in its first update; Cancel closes Sub, which
    // has no close anime, so it goes in the same frame.
    env_.menuKeys[1] = false;
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"layer notify Pop Hello 0", "close Sub"}));
    EXPECT_EQ(menu_->GetTopLayer(), Main());
    EXPECT_FALSE(Main()->IsCovered());
    EXPECT_EQ(MainSpriteOf()->GetColor(), Tolm::kColorWhite);

    // Closing Sub did not take the overlay along, though Sub had opened it; it needs a close of
    // its own.
    menu_->CloseLayer("Pop");
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"close Pop"}));
    EXPECT_TRUE(menu_->GetOverlays().empty());
}

// There is room for one pending layer, and a later request replaces the earlier one. Sub is
// therefore never created and sends no open line.
TEST_F(MenuFlowTest, TwoOpensInOneFrameOpenOnlyTheSecond) {
    StartActive();
    env_.menuKeys[2] = false;  // Pause: the object opens Sub then Second; the menu notifies too
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"layer notify Main Any 0", "menu notify Paused 7"}));
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"open Second"}));
    EXPECT_EQ(menu_->FindLayer("Sub"), nullptr);
}

TEST_F(MenuFlowTest, ClosingTheOnlyLayerFinishesTheMenu) {
    StartActive();
    menu_->CloseTopLayer();
    EXPECT_EQ(MainSpriteOf()->plays.back(), "Close:0");
    Frame();
    Frame();
    // The menu counts as finished only when its last layer has left the stack, not when closing
    // begins.
    EXPECT_FALSE(menu_->IsFinished());
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"close Main"}));
    EXPECT_EQ(menu_->GetTopLayer(), nullptr);
    EXPECT_TRUE(menu_->IsFinished());
}

TEST_F(MenuFlowTest, ClosedLayerBelowTheTopLeavesAndOpensAgain) {
    StartActive();
    menu_->OpenLayer("Sub");
    Frame();
    listener_.Take();
    // Main lies under Sub here. It plays its close anime in place and leaves the stack without
    // disturbing the layer above.
    menu_->CloseLayer("Main");
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(listener_.Take(), (Lines{"close Main"}));
    ASSERT_EQ(menu_->GetStack().size(), 1u);
    EXPECT_EQ(menu_->OpenLayer("Main"), nullptr);  // pending above Sub
    Frame();
    // The reopened layer starts afresh: its cursor comes from nothing instead of from a remembered
    // object.
    EXPECT_EQ(listener_.Take(), (Lines{"cursor A from -", "open Main"}));
    EXPECT_EQ(menu_->GetTopLayer(), Main());
}

TEST_F(MenuFlowTest, KeyEventTypes) {
    struct Case {
        int key;
        Lines lines;
    } cases[] = {
        {0, {"object notify A Start 0", "layer notify Main Any 0"}},
        {1, {"layer notify Main Any 0"}},
        {3, {}},  // "Exit" asks for a fourth menu key, which no controller has
    };
    for (const Case& c : cases) {
        // SetUp replaces data_ before it makes a new menu, so the old menu must be gone first or
        // it would run its close actions on freed data.
        menu_.reset();
        SetUp();
        StartActive();
        env_.menuKeys[c.key] = false;
        Frame();
        EXPECT_EQ(listener_.Take(), c.lines) << c.key;
    }
}

TEST_F(MenuFlowTest, CursorFollowsDirectionsOneAtATime) {
    StartActive();
    env_.Press(0);  // Left and Down together: Left wins
    env_.Press(3);
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"cursor C from A"}));
    // Two keys were down but the cursor moved once, so there is one sound.
    EXPECT_EQ(played_, (Lines{"sound:Move:50"}));
    env_.Press(3);  // C has no Down neighbour
    Frame();
    EXPECT_TRUE(listener_.Take().empty());
    // Right leads from C back to A and Down from A to B, one move per frame.
    env_.Press(2);
    Frame();
    env_.Press(3);
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"cursor A from C", "cursor B from A"}));
    // The cursor bone jumps to the object (move speed 1) and hides once covered.
    Frame();
    EXPECT_FLOAT_EQ(MainSpriteOf()->Get("Cur")->position.y, 200.0f);
    EXPECT_TRUE(MainSpriteOf()->Get("Cur")->visible);
    menu_->OpenLayer("Sub");
    Frame();
    EXPECT_FALSE(MainSpriteOf()->Get("Cur")->visible);
}

TEST_F(MenuFlowTest, MouseEntrySelectsOnceWithSound) {
    StartActive();
    PointAt(110, 210);
    Frame();
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"cursor B from A"}));
    EXPECT_EQ(played_, (Lines{"sound:Move:50"}));
    // The mouse-over callback comes in every frame the pointer stays on the object, while the
    // selection and its sound come only on entry.
    EXPECT_EQ(listener_.mouseOvers, 2);
    // Leaving to an empty spot keeps B selected, as the next line reads "cursor A from B", but
    // coming back to B later counts as a new entry.
    PointAt(0, 0);
    Frame();
    PointAt(110, 110);
    Frame();
    PointAt(110, 210);
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"cursor A from B", "cursor B from A"}));
}

TEST_F(MenuFlowTest, ClickRunsLayerThenObjectEvents) {
    StartActive();
    PointAt(110, 110);
    env_.buttons[0] = true;
    Frame();
    EXPECT_EQ(Main()->GetPressRecord(0).state, 1);
    env_.buttons[0] = false;
    Frame();
    // The layer's own events run first, then the object's, and the listener's click comes last. A
    // already has the cursor, so no cursor line appears.
    EXPECT_EQ(listener_.Take(), (Lines{"layer notify Main LayClick 0", "object notify A ObjClick 0", "click A 0"}));
    EXPECT_EQ(Main()->GetPressRecord(0).state, 0);
}

TEST_F(MenuFlowTest, PressOnOneObjectReleaseOnAnother) {
    StartActive();
    PointAt(150, 110);  // the right edge of A
    env_.buttons[0] = true;
    Frame();
    // A move of 2 pixels has the squared distance 4. The release on C moves the cursor there, but
    // neither object gets a click, since press and release differ.
    PointAt(152, 110);  // C, two pixels on: no drag
    env_.buttons[0] = false;
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"cursor C from A"}));
}

TEST_F(MenuFlowTest, DragThresholdAndDrop) {
    StartActive();
    PointAt(110, 110);
    env_.buttons[0] = true;
    Frame();
    PointAt(113, 110);  // squared distance 9: not yet
    Frame();
    EXPECT_TRUE(listener_.Take().empty());
    // 4 pixels give the squared distance 16 and start the drag, where 9 did not. Moving on to x
    // 120 does not report it again.
    PointAt(114, 110);
    Frame();
    PointAt(120, 110);
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"drag A"}));
    PointAt(110, 210);
    env_.buttons[0] = false;
    Frame();
    // The cursor moves to the object under the pointer before the drop is reported.
    EXPECT_EQ(listener_.Take(), (Lines{"cursor B from A", "drop A on B"}));

    // Released over no object: nothing.
    PointAt(110, 210);
    env_.buttons[0] = true;
    Frame();
    PointAt(300, 250);
    Frame();
    env_.buttons[0] = false;
    Frame();
    EXPECT_EQ(listener_.Take(), (Lines{"drag B"}));
}

TEST_F(MenuFlowTest, HelpTextTypesOutAndFadesIn) {
    Start();
    Frame();
    const FakeSprite::Bone* help = MainSpriteOf()->Get("Help");
    EXPECT_EQ(help->text, "0");
    // Alpha grows with the share of the text shown: 255 * 1 / 10, cut to 25. The text already
    // types while the layer is still opening.
    EXPECT_EQ(help->color.Alpha(), 25);
    for (int i = 0; i < 9; ++i) {
        Frame();
    }
    EXPECT_EQ(help->text, "0123456789");
    EXPECT_EQ(help->color.Alpha(), 255);

    // Two bytes that form one character, then one more. New text starts typing from the beginning,
    // and the pair must appear together because half of it would be no character.
    Main()->SetHelpText("A", "%s", "\x82\xa0!");
    Frame();
    EXPECT_EQ(help->text, "\x82\xa0");
    // Alpha counts bytes, not characters: 2 of 3 are shown, so 255 * 2 / 3 = 170.
    EXPECT_EQ(help->color.Alpha(), 170);
}

TEST_F(MenuFlowTest, SkipOpenTakesAnyKey) {
    // The menu reads the flag from the shared record, so it is set before Start.
    const_cast<MenuLayerData*>(data_->FindLayer("Main"))->skipOpen = true;
    Start();
    env_.menuKeys[1] = false;
    Frame();
    // The key is used up by skipping. It is Cancel, yet the layer becomes active instead of
    // closing.
    EXPECT_EQ(Main()->GetState(), kMenuLayerActive);
    EXPECT_EQ(MainSpriteOf()->plays, (Lines{"Open:0", "Wait:0"}));
}

TEST_F(MenuFlowTest, DestroyRunsCloseActionsSilently) {
    StartActive();
    menu_.reset();
    // Destroying the menu sends the listener nothing, but the close actions of the data still run,
    // here the one that stops the music.
    EXPECT_TRUE(listener_.Take().empty());
    EXPECT_EQ(env_.log, (Lines{"stopbgm"}));
}

// Deletes the menu from inside a callback, as an owner that ends its scene there would.
class DeletingListener : public menutest::RecordingListener {
public:
    // Points at the owner's unique_ptr itself, so a reset inside a callback also leaves the owner
    // with null, which Frame and the test loop look at.
    std::unique_ptr<Menu>* menu = nullptr;
    std::string when;
    void OnObjectNotify(MenuObject* object, const Tolm::NameKey& name, float param) override {
        RecordingListener::OnObjectNotify(object, name, param);
        if (when == "notify") {
            // Has to be the last step: it destroys the menu together with the layer and object
            // that made this call, so the arguments are dead afterwards.
            menu->reset();
        }
    }
    void OnLayerClose(MenuLayer* layer) override {
        RecordingListener::OnLayerClose(layer);
        if (when == "close") {
            menu->reset();
        }
    }
    void OnClick(MenuLayer* layer, const MenuMouseInfo& info) override {
        RecordingListener::OnClick(layer, info);
        if (when == "click") {
            menu->reset();
        }
    }
};

TEST_F(MenuFlowTest, ListenerMayDeleteTheMenu) {
    for (const char* when : {"notify", "close", "click"}) {
        DeletingListener deleting;
        deleting.menu = &menu_;
        deleting.when = when;
        // Replaces the menu from SetUp or the last pass. The listener lives only for this pass, so
        // the menu must be deleted before the pass ends.
        menu_ = std::make_unique<Menu>(&deleting);
        Start();
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
        if (deleting.when == "close") {
            // Only starts the Close anime; the callback that deletes the menu comes some frames
            // later, inside Update.
            menu_->CloseTopLayer();
        }
        PointAt(110, 110);
        if (deleting.when == "notify") {
            env_.menuKeys[0] = false;
        }
        // Held for the first frame and released for the second, which makes a click on A. Five
        // frames are enough for each of the three callbacks to come.
        env_.buttons[0] = true;
        for (int i = 0; i < 5 && menu_ != nullptr; ++i) {
            Frame();
            env_.buttons[0] = false;
        }
        EXPECT_EQ(menu_, nullptr) << when;
        // Moves the scripted input on, so the next pass does not begin in the middle of this one's
        // frame.
        env_.Next();
    }
}

}  // namespace

namespace {

// Action parameters are floats from data; the frame counts made of them stay defined
// (a plain cast of 1e30 is undefined and gave INT_MIN).
TEST(MenuActionParams, FrameCountsOutOfTheIntRangeSaturate) {
    menutest::ScriptedEnvironment env;
    ResourceServices services = menutest::MenuServices(env);
    FakeSpriteSpec spec;
    spec.animes = {{"Wait", 10}};
    // The sprite has only a Wait anime, so no open anime adds its own line to the list of plays.
    MenuData data(std::make_unique<menutest::FakeAssets>(std::map<std::string, FakeSpriteSpec>{{"Main", spec}}),
                  &services);
    menutest::ReadMenuText(data,
                           "<Sprite><File Path=\"Main.sfr\" /></Sprite><Menu Root=\"Main\"><InitAction>"
                           "<Anime Name=\"Wait\" Param=\"1e30\" /><Anime Name=\"Wait\" Param=\"-1e30\" />"
                           "<Anime Name=\"Wait\" Param=\"2.9\" /><FadeBGM Param=\"3e9\" /><FadeBGM Param=\"-3e9\" />"
                           "<FadeBGM Param=\"-7.9\" /></InitAction></Menu>"
                           "<Layer><Layer Name=\"Main\" Sprite=\"Main.sfr\" /></Layer>");
    menutest::RecordingListener listener;
    Menu menu(&listener);
    // The init actions run inside Start, on the root layer that it has just opened, so no frame is
    // needed before the checks.
    menu.Start(&data);
    ASSERT_NE(menu.GetTopLayer(), nullptr);
    auto* sprite = static_cast<FakeSprite*>(menu.GetTopLayer()->GetSprite());
    ASSERT_NE(sprite, nullptr);
    // 2.9 becomes 2 and, for the music, -7.9 becomes -7: fractions are cut toward zero. Negative
    // counts are passed on as they are and not raised to 0.
    EXPECT_EQ(sprite->plays, (Lines{"Wait:2147483647", "Wait:-2147483648", "Wait:2"}));
    EXPECT_EQ(env.log, (Lines{"fadebgm:2147483647", "fadebgm:-2147483648", "fadebgm:-7"}));
}

}  // namespace

// Widget value tables: check, selector, slider, combo, colour, text, list and scroll bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/VirtualKey.h"
#include "framework/menu/MenuCursor.h"
#include "framework/menu/MenuList.h"
#include "framework/menu/MenuText.h"
#include "framework/menu/MenuWidgets.h"
#include "tests/framework/menu/MenuTestKit.h"

namespace {

using menutest::FakeSprite;
using menutest::FakeSpriteSpec;
using Lines = std::vector<std::string>;
using Tolm::Color;

// Drives each kind of menu widget with scripted input and checks its value, the bones it shows,
// its reports and its sounds. A bone table gives every widget a place, and the widgets themselves
// come from a fixture file or from XML in the test. On puts the cursor on a widget and clears what
// that reported; then input is set, Frame runs one update, and Take returns the reports since.
// Changes made by input are reported, while those made through a setter are expected to stay
// silent. The list tests add an item count on top of the same fixture.
FakeSpriteSpec WidgetSprite() {
    FakeSpriteSpec spec;
    const Tolm::Rect small{0, 0, 40, 20};
    // Widgets stand apart so that Hover can aim at one alone: the left column goes down in steps
    // of 50, and the larger lists lie to the right. Entries without a position sit at the origin
    // until their widget places them.
    spec.bones = {{"Cur", {0, 0, 10, 10}},
                  {"Chk", small, 0, 0},
                  {"ChkOn", small},
                  {"ChkOff", small},
                  {"Sel", small, 0, 50},
                  {"SelCur", small},
                  {"P0", small, 0, 0},
                  {"P1", small, 20, 0},
                  {"P2", small, 40, 0},
                  {"Sld", small, 0, 100},
                  {"SldVal", small},
                  {"Cmb", small, 0, 150},
                  {"CmbVal", small},
                  {"Col", {0, 0, 40, 40}, 0, 200},
                  {"ColP", small},
                  {"ColA", small},
                  {"Txt", small, 0, 250},
                  {"Caret", small},
                  {"Num", small},
                  {"Txt0", small},
                  {"Big", small},
                  {"Lst", {0, 0, 300, 100}, 0, 300},
                  {"LstCur", small},
                  {"Pg", {0, 0, 100, 500}, 600, 0},
                  {"LstM", {0, 0, 200, 100}, 400, 300},
                  {"Scr", {0, 0, 10, 10}},
                  {"ScrBase", {0, 0, 10, 100}, 500, 0}};
    // Entry 16, counted from 0, is Txt, so a bone added before it in the table moves the text to
    // the wrong one. The text tests start from this "ab".
    spec.bones[16].text = "ab";
    return spec;
}

FakeSpriteSpec CellSprite() {
    FakeSpriteSpec spec;
    // Icon lies wholly inside Name, so a point in the icon is in both and shows which of them the
    // list finds first.
    spec.bones = {{"Name", {0, 0, 100, 50}}, {"Icon", {10, 10, 20, 20}}};
    return spec;
}

std::string FixturePath(const char* name) {
    // The variable must be set, since a std::string cannot be built from a null pointer.
    return std::string(std::getenv("VESKARO_SOURCE_DIR")) + "/tests/framework/menu/fixtures/" + name;
}

// Runs the widget file on one layer with everything scripted. The menu points to the data, the
// listener and, through the services, the environment, so the members are declared in the order
// they depend on each other and are destroyed from the menu back.
class MenuWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto assets = std::make_unique<menutest::FakeAssets>(
            std::map<std::string, FakeSpriteSpec>{{"W", WidgetSprite()}, {"Cell", CellSprite()}}, &played_);
        // The data keeps the address of services_, so a test can still put in a colour picker
        // after the menu has started.
        data_ = std::make_unique<MenuData>(std::move(assets), &services_);
        ASSERT_TRUE(data_->Load(FixturePath("Widgets.xml").c_str()));
        menu_ = std::make_unique<Menu>(&listener_);
        menu_->Start(data_.get());
        // The first update brings the layer to its active state, which the last assertion of SetUp
        // checks; the tests rely on a layer that takes input.
        Frame();
        layer_ = menu_->GetTopLayer();
        ASSERT_NE(layer_, nullptr);
        ASSERT_EQ(layer_->GetState(), kMenuLayerActive);
    }
    void TearDown() override { menu_.reset(); }
    // Next comes last, so input set before the call reaches exactly one Update.
    void Frame() {
        menu_->Update();
        menu_->Draw();
        env_.Next();
    }
    // Puts the cursor on the object, then clears what that reported.
    MenuObject* On(const char* bone) {
        layer_->SelectObject(bone);
        listener_.Take();
        played_.clear();
        return layer_->FindObject(bone);
    }
    // The cast holds because FakeAssets makes every sprite in this fixture.
    FakeSprite& Sprite() const { return *static_cast<FakeSprite*>(layer_->GetSprite()); }
    void Direction(int direction) {
        env_.Press(direction);
        Frame();
    }
    void Key(int vk) {
        env_.keys.insert(vk);
        Frame();
    }
    void Hover(const char* bone) {
        const FakeSprite::Bone* b = Sprite().Get(bone);
        // One pixel inside the upper left corner. This uses the bone's offset as a screen
        // position, so it relies on the layer's root being at the origin and on bounds that start
        // at 0,0.
        env_.mouseX = b->position.x + 1.0f;
        env_.mouseY = b->position.y + 1.0f;
    }

    menutest::ScriptedEnvironment env_;
    ResourceServices services_ = menutest::MenuServices(env_);
    menutest::RecordingListener listener_;
    std::vector<std::string> played_;
    std::unique_ptr<MenuData> data_;
    std::unique_ptr<Menu> menu_;
    MenuLayer* layer_ = nullptr;
};

// The result must stay in range for any distance and sign: 7 steps back from 0 among 3 items lands
// on 2, where a plain remainder would give -1. A count of 0 gives 0 and must not divide.
TEST(MenuWrapIndex, WrapsAnyDistance) {
    struct Case {
        int index, steps, count, expected;
    } cases[] = {{0, 1, 3, 1},  {2, 1, 3, 0}, {0, -1, 3, 2}, {0, 7, 3, 1},
                 {0, -7, 3, 2}, {1, 0, 3, 1}, {0, 5, 0, 0},  {0, -1, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(WrapIndex(c.index, c.steps, c.count), c.expected) << c.index << " " << c.steps << " " << c.count;
    }
}

// Ok toggles the box, swaps which of its two bones shows, and reports. SetCheck swaps the bones
// too, but without a report.
TEST_F(MenuWidgetTest, CheckToggles) {
    MenuObject* check = On("Chk");
    EXPECT_FALSE(check->GetCheck());
    EXPECT_TRUE(Sprite().Get("ChkOff")->visible);
    EXPECT_FALSE(Sprite().Get("ChkOn")->visible);
    env_.menuKeys[0] = false;
    Frame();
    EXPECT_TRUE(check->GetCheck());
    EXPECT_TRUE(Sprite().Get("ChkOn")->visible);
    env_.menuKeys[0] = false;
    Frame();
    EXPECT_FALSE(check->GetCheck());
    EXPECT_EQ(listener_.Take(), (Lines{"value Chk", "value Chk"}));
    EXPECT_EQ(played_, (Lines{"sound:Tick:100", "sound:Tick:100"}));
    check->SetCheck(true);
    EXPECT_TRUE(Sprite().Get("ChkOn")->visible);
    EXPECT_TRUE(listener_.Take().empty());
}

TEST_F(MenuWidgetTest, SelectorStepsAndWraps) {
    MenuObject* sel = On("Sel");
    sel->SetIndex(2);
    EXPECT_FLOAT_EQ(Sprite().Get("SelCur")->position.x, 40.0f);  // placed at once
    // Right from index 2 of 3 wraps to 0, and Left brings it back to 2.
    Direction(2);
    EXPECT_EQ(sel->GetIndex(), 0);
    EXPECT_EQ(listener_.Take(), (Lines{"value Sel"}));
    EXPECT_EQ(played_, (Lines{"sound:Change:100"}));
    Direction(0);
    EXPECT_EQ(sel->GetIndex(), 2);
    EXPECT_FLOAT_EQ(sel->GetValue(), 2.0f);
    EXPECT_EQ(sel->GetItemName(), Tolm::NameKey("P2"));
    listener_.Take();
    sel->SetValue(1.0f);
    EXPECT_EQ(sel->GetIndex(), 1);
    sel->SetValue(1.5f);  // no such item: unchanged
    EXPECT_EQ(sel->GetIndex(), 1);
    sel->SelectItemName("P0");
    EXPECT_EQ(sel->GetIndex(), 0);
    sel->SetIndex(7);  // no such item: ignored
    EXPECT_EQ(sel->GetIndex(), 0);
    // Four back from 0 among three items wraps to 2. MoveIndex wraps, while SetIndex above refuses
    // what is out of range.
    sel->MoveIndex(-4);
    EXPECT_EQ(sel->GetIndex(), 2);
    EXPECT_TRUE(listener_.Take().empty());
}

// The step is 3 in a range of 0 to 10, so 9 goes up to 10 and not 12, and from 10 it comes down to
// 7. A press that leaves the value as it was gives neither a report nor a sound.
TEST_F(MenuWidgetTest, SliderClampsAndReportsOnlyChanges) {
    MenuObject* slider = On("Sld");
    EXPECT_EQ(Sprite().Get("SldVal")->text, "0");
    slider->SetValue(9.0f);
    Direction(2);
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    EXPECT_EQ(Sprite().Get("SldVal")->text, "10");
    EXPECT_EQ(listener_.Take(), (Lines{"value Sld"}));
    played_.clear();
    Direction(2);
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    EXPECT_TRUE(listener_.Take().empty());
    EXPECT_TRUE(played_.empty());
    Direction(0);
    EXPECT_FLOAT_EQ(slider->GetValue(), 7.0f);

    // The wheel over the slider: up raises, down lowers, one step whatever the notches.
    Hover("Sld");
    Frame();
    env_.wheel = 2;
    Frame();
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    env_.wheel = -1;
    Frame();
    EXPECT_FLOAT_EQ(slider->GetValue(), 7.0f);
    // The new range does not lower the 7 at once: the step gives 7 - 3 = 4, where cutting to 5
    // first would have given 2.
    slider->SetRange(0.0f, 5.0f);
    Direction(0);
    EXPECT_FLOAT_EQ(slider->GetValue(), 4.0f);
}

TEST_F(MenuWidgetTest, ComboStepsByOneAndShowsWithKeyNames) {
    MenuObject* combo = On("Cmb");
    EXPECT_EQ(Sprite().Get("CmbVal")->text, "Alpha");
    Hover("Cmb");
    // Three notches in one frame still advance by one item only.
    env_.wheel = 3;
    Frame();
    EXPECT_EQ(combo->GetIndex(), 1);
    env_.buttons[0] = true;  // a left press advances
    Frame();
    EXPECT_EQ(combo->GetIndex(), 2);
    EXPECT_EQ(Sprite().Get("CmbVal")->text, "Z");  // "[[Ok]]" through the key names
    EXPECT_EQ(combo->GetItemName(), Tolm::NameKey("C"));
    EXPECT_EQ(listener_.Take(), (Lines{"value Cmb", "value Cmb"}));
    // From index 2, four steps among three items: 6 wraps to 0.
    combo->MoveIndex(4);
    EXPECT_EQ(combo->GetIndex(), 0);
    // The shown text follows at once, without a frame in between.
    combo->SetItems({{"X", "Xray"}});
    EXPECT_EQ(Sprite().Get("CmbVal")->text, "Xray");
    // Past the only item there is no name to give, so the zero key comes back.
    combo->SetIndex(5);
    EXPECT_TRUE(combo->GetItemName().IsZero());
    EXPECT_TRUE(listener_.Take().empty());
}

// The table fits 8 per notch, then the nearest multiple of 8, then a cut to 0 to 255. So 100 + 16
// = 116 becomes 120, 255 - 8 = 247 becomes 248, and 250 + 8 = 258 becomes 256 and is cut to 255.
TEST_F(MenuWidgetTest, ColorAlphaByWheel) {
    struct Case {
        int alpha, wheel, expected;
    } cases[] = {{255, -1, 248}, {250, 1, 255}, {0, -1, 0}, {100, 2, 120}, {3, 1, 8}};
    MenuObject* color = On("Col");
    Hover("Col");
    Frame();
    for (const Case& c : cases) {
        color->SetColor(Color::FromRGBA(10, 20, 30, c.alpha));
        env_.wheel = c.wheel;
        Frame();
        EXPECT_EQ(color->GetColor().Alpha(), c.expected) << c.alpha << " " << c.wheel;
        EXPECT_EQ(Sprite().Get("ColA")->text, std::to_string(c.expected));
        // The sample bone shows the colour opaque, whatever alpha the widget holds.
        EXPECT_EQ(Sprite().Get("ColP")->color, Color::FromRGBA(10, 20, 30, 255));
    }
}

TEST_F(MenuWidgetTest, ColorPickerStartsOnTheWidgetsColour) {
    menutest::FakePicker picker;
    services_.colorPicker = &picker;
    MenuObject* color = On("Col");
    color->SetColor(Color::FromRGBA(10, 20, 30, 99));
    picker.answer = Color::FromRGBA(200, 100, 50, 7);
    env_.menuKeys[0] = false;
    Frame();
    ASSERT_EQ(picker.offered.size(), 1u);
    EXPECT_EQ(picker.offered[0], Color::FromRGBA(10, 20, 30, 99));
    // The picker's answer has alpha 7, but only its red, green and blue are taken.
    EXPECT_EQ(color->GetColor(), Color::FromRGBA(200, 100, 50, 99));  // alpha kept
    EXPECT_EQ(listener_.Take(), (Lines{"value Col"}));
    picker.confirm = false;
    env_.menuKeys[0] = false;
    Frame();
    EXPECT_EQ(color->GetColor(), Color::FromRGBA(200, 100, 50, 99));
    EXPECT_TRUE(listener_.Take().empty());
    // The second sound belongs to the refused pick: it plays although the value stays and nothing
    // is reported.
    EXPECT_EQ(played_, (Lines{"sound:Change:100", "sound:Change:100"}));
}

// The keys are Windows virtual-key codes: 16 Shift, 37 Left, 8 Backspace, 46 Delete, 102 the pad's
// 6 and 190 the period. Letters come in upper case as key codes and type lower case unless Shift
// is held. The field holds 4 bytes.
TEST_F(MenuWidgetTest, TextTypingWithinItsLength) {
    MenuText* text = static_cast<MenuText*>(On("Txt"));
    EXPECT_STREQ(text->GetString(), "ab");
    EXPECT_EQ(text->GetCaret(), 2);
    Key('C');
    EXPECT_STREQ(text->GetString(), "abc");
    env_.heldKeys.insert(16);
    Key('D');
    env_.heldKeys.clear();
    EXPECT_STREQ(text->GetString(), "abcD");
    EXPECT_EQ(Sprite().Get("Txt")->text, "abcD");
    Key('E');  // caret at Length: nothing
    EXPECT_STREQ(text->GetString(), "abcD");
    // Two steps left take the caret from 4 to 2, between "ab" and "cD".
    Key(37);
    Key(37);
    Key('9');
    EXPECT_STREQ(text->GetString(), "ab9c");  // inserted at 2, the last one falls off
    EXPECT_EQ(text->GetCaret(), 3);
    Key(8);
    EXPECT_STREQ(text->GetString(), "abc");
    // Backspace took the 9 before the caret and left it at 2, so Delete now takes the c after it.
    Key(46);
    EXPECT_STREQ(text->GetString(), "ab");
    Key(102);  // numeric pad 6
    Key(190);
    EXPECT_STREQ(text->GetString(), "ab6.");
    // Seven reports for seven edits: C, D, 9, Backspace, Delete, 6 and the period. The refused E
    // and the two caret moves report nothing.
    EXPECT_EQ(listener_.Take(),
              (Lines{"value Txt", "value Txt", "value Txt", "value Txt", "value Txt", "value Txt", "value Txt"}));
    // The caret sits after the text's caret box on the cursor bone (placed in the next update).
    Frame();
    EXPECT_TRUE(Sprite().Get("Caret")->visible);
    // Four bytes at 8 pixels each, from Txt at (0, 250).
    EXPECT_FLOAT_EQ(Sprite().Get("Caret")->position.x, 32.0f);
    EXPECT_FLOAT_EQ(Sprite().Get("Caret")->position.y, 250.0f);
}

TEST_F(MenuWidgetTest, TextInputTypesAndLimits) {
    MenuObject* num = On("Num");
    // Num takes digits only, so the letter, the period and the space are dropped, and the value is
    // read from the text that is left.
    Key('A');
    Key(190);
    Key(32);
    Key('5');
    EXPECT_STREQ(num->GetString(), "5");
    EXPECT_FLOAT_EQ(num->GetValue(), 5.0f);

    // With a length of 0, neither typing nor SetString can put anything in.
    MenuObject* none = On("Txt0");
    Key('1');
    EXPECT_STREQ(none->GetString(), "");
    none->SetString("abc");
    EXPECT_STREQ(none->GetString(), "");

    // A length past the buffer stays within it.
    MenuText* big = static_cast<MenuText*>(On("Big"));
    EXPECT_EQ(big->GetLimit(), 1023);
    big->SetString(std::string(2000, 'x').c_str());
    EXPECT_EQ(std::string(big->GetString()).size(), 1023u);
    Key('Y');
    EXPECT_EQ(std::string(big->GetString()).size(), 1023u);
}

// Here 0x82 leads a two-byte character. Left, Backspace and Delete work on the whole character,
// while GetCaret counts bytes: one step left from the end of two such characters goes from 4 to 2.
TEST_F(MenuWidgetTest, TextEditsWholeDoubleByteCharacters) {
    MenuText* text = static_cast<MenuText*>(On("Txt"));
    text->SetString("a\x82\xa0");
    Key(8);
    EXPECT_STREQ(text->GetString(), "a");
    text->SetString("\x82\xa0\x82\xa2");
    Key(37);
    EXPECT_EQ(text->GetCaret(), 2);
    Key(46);
    EXPECT_STREQ(text->GetString(), "\x82\xa0");
    // Setting cuts to Length without leaving half a character.
    text->SetString("abc\x82\xa0");
    // The limit of 4 would keep 0x82 without its second byte, so the cut falls back to 3.
    EXPECT_STREQ(text->GetString(), "abc");
}

TEST_F(MenuWidgetTest, MenuKeysOnTheKeyboardDoNotFireWhileTyping) {
    MenuObject* text = On("Txt");
    ASSERT_NE(text, nullptr);
    // Ok bound to a keyboard key: the check box on the same layer would toggle if it fired.
    env_.menuKeys[0] = true;
    Frame();
    EXPECT_FALSE(layer_->FindObject("Chk")->GetCheck());
    MenuObject* check = On("Chk");
    // The same key now fires, because no text widget is typing and the environment lets keyboard
    // keys through.
    env_.menuKeys[0] = true;
    Frame();
    EXPECT_TRUE(check->GetCheck());
}

// textInput counts starts and stops, so a start repeated each frame would show as 2 and a stop
// that went missing would leave it above 0.
TEST_F(MenuWidgetTest, TextInputIsOnOnlyWhileATextWidgetTypes) {
    On("Chk");
    Frame();
    EXPECT_EQ(env_.textInput, 0);
    On("Txt");
    Frame();
    EXPECT_EQ(env_.textInput, 1);
    Frame();
    EXPECT_EQ(env_.textInput, 1);  // told once, not every frame
    On("Chk");
    Frame();
    EXPECT_EQ(env_.textInput, 0);
    On("Num");
    Frame();
    EXPECT_EQ(env_.textInput, 1);
    // A menu that goes while its widget types stops it.
    menu_.reset();
    EXPECT_EQ(env_.textInput, 0);
}

class MenuListTest : public MenuWidgetTest {
protected:
    // On clears the reports first and the count is set afterwards. The count is needed in each
    // test, because the file gives the list its grid but the test gives it its items.
    MenuList* List(const char* bone, int count) {
        auto* list = static_cast<MenuList*>(On(bone));
        list->SetItemCount(count);
        return list;
    }
};

// Items fill rows of three, so 10 items make 4 rows and index 9 is row 3, column 0. With two rows
// shown, reaching it scrolls to row 2.
TEST_F(MenuListTest, GridMovesWrapAndScroll) {
    MenuList* list = List("Lst", 10);  // LineNum 3, NumH 3, NumV 2: 4 rows
    EXPECT_EQ(list->GetGridSize(true), 4);
    list->SetIndex(9);
    EXPECT_FLOAT_EQ(list->GetScrollPosition().y, 2.0f);
    Frame();
    listener_.Take();
    Direction(3);  // Down from row 3 wraps to row 0
    EXPECT_EQ(list->GetIndex(), 0);
    EXPECT_FLOAT_EQ(list->GetScrollPosition().y, 0.0f);
    EXPECT_EQ(listener_.Take(), (Lines{"value Lst"}));
    list->SetIndex(8);
    // Index 8 is row 2, column 2; the wrap goes to column 0 of the same row, index 6.
    Direction(2);  // Right from the last column wraps within the row
    EXPECT_EQ(list->GetIndex(), 6);
    list->SetIndex(7);
    // From row 2, column 1 the cell below would be index 10, which does not exist, so the move
    // ends on 9.
    Direction(3);  // into the missing end of the short last row: the last item
    EXPECT_EQ(list->GetIndex(), 9);
    // The cursor may leave only over the edge it stands on. Index 2 is in the last column and may
    // go right, 4 is in the middle one and may not; 9 is in the last row and may go down, 6 is a
    // row above and may not.
    struct Leave {
        int index, direction;
        bool may;
    } leaves[] = {{0, 0, true}, {0, 1, true}, {1, 0, false}, {2, 2, true}, {4, 2, false}, {9, 3, true}, {6, 3, false}};
    for (const Leave& l : leaves) {
        list->SetIndex(l.index);
        EXPECT_EQ(list->MayLeave(l.direction), l.may) << l.index << " " << l.direction;
    }
}

TEST_F(MenuListTest, AListThatDidNotMoveReportsNoChange) {
    // With no item or one, each move wraps back to index 0, and a move that ends where it began
    // must not report.
    for (int count : {0, 1}) {
        MenuList* list = List("Lst", count);
        Frame();
        listener_.Take();
        Direction(3);
        Direction(2);
        EXPECT_EQ(list->GetIndex(), 0);
        EXPECT_EQ(listener_.Take(), Lines{}) << count << " items";
    }
    MenuList* list = List("Lst", 10);
    Direction(3);
    EXPECT_EQ(list->GetIndex(), 3);  // one row down on a grid three items wide
    EXPECT_EQ(listener_.Take(), (Lines{"value Lst"}));
}

// The press lands on the item that is already chosen, so only the click is reported; a click on
// another item would put a value line before it.
TEST_F(MenuListTest, ClickOnTheItemUnderTheCursorIsNoChange) {
    MenuList* list = List("LstM", 3);
    list->SetIndex(2);
    Frame();
    listener_.Take();
    env_.mouseX = 450.0f;  // cell (0, 1): item 2
    env_.mouseY = 370.0f;
    Frame();
    env_.buttons[0] = true;
    Frame();
    env_.buttons[0] = false;
    Frame();
    EXPECT_EQ(list->GetIndex(), 2);
    EXPECT_EQ(listener_.Take(), (Lines{"click LstM 0"}));
}

TEST_F(MenuListTest, ScrollAnimationSettles) {
    MenuList* list = List("Lst", 10);
    list->SetIndex(9);
    // Lets the scroll down to the last row settle, so that only the way back is measured below.
    Frame();
    list->SetIndex(0);
    // The list scrolls back two rows, yet the animation starts only one row off.
    EXPECT_FLOAT_EQ(list->GetScrollAnimation().y, -1.0f);
    EXPECT_EQ(list->EdgeFade(0, 0).Alpha(), 0);
    EXPECT_EQ(list->EdgeFade(0, 1).Alpha(), 255);
    Frame();  // move speed 1: one frame settles it
    EXPECT_FLOAT_EQ(list->GetScrollAnimation().y, 0.0f);
}

// With one item per line, Left and Right have no column to move to and go by a page of five rows
// instead. From 17 the page would end at 22, so it stops at 19, the last item.
TEST_F(MenuListTest, PagingWithOneItemPerLine) {
    MenuList* list = List("Pg", 20);  // LineNum 1, NumV 5
    Direction(2);
    EXPECT_EQ(list->GetIndex(), 5);
    list->SetIndex(17);
    Direction(2);
    EXPECT_EQ(list->GetIndex(), 19);  // clamped to the last row
    list->SetIndex(0);
    Direction(0);
    EXPECT_EQ(list->GetIndex(), 19);  // at row 0, Left wraps to the last row
    Direction(1);
    EXPECT_EQ(list->GetIndex(), 18);
}

// Index 4 is row 1, column 1; entering leftwards keeps the row and takes column 2, index 5. The
// Left press that follows would step on to 4 if the list already took keys. Entering upwards then
// aims at row 3, column 2, index 11, which does not exist, so the last item is taken.
TEST_F(MenuListTest, EnteringTakesTheEdgeAndWaitsAFrame) {
    MenuList* list = List("Lst", 10);
    list->SetIndex(4);
    list->OnEnter(0);  // moving left into it: the last column of the row
    EXPECT_EQ(list->GetIndex(), 5);
    Direction(0);  // the frame of the entry takes no keys
    EXPECT_EQ(list->GetIndex(), 5);
    list->OnEnter(1);  // moving up: the last row
    EXPECT_EQ(list->GetIndex(), 9);
}

TEST_F(MenuListTest, MouseListTakesTheWheelNotTheKeys) {
    MenuList* list = List("LstM", 9);  // LineNum 2, NumV 2: 5 rows
    Direction(3);
    EXPECT_EQ(list->GetIndex(), 0);
    // A notch down moves the view one row and leaves the index alone. The mouse is still at its
    // start off the list, so the wheel works here without hovering.
    env_.wheel = -1;
    Frame();
    EXPECT_FLOAT_EQ(list->GetScrollPosition().y, 1.0f);
    env_.wheel = 1;
    Frame();
    EXPECT_FLOAT_EQ(list->GetScrollPosition().y, 0.0f);
    EXPECT_EQ(list->GetIndex(), 0);
}

TEST_F(MenuListTest, CellsShowItemsAndTheMouseFindsThem) {
    MenuList* list = List("LstM", 3);
    list->SetItemText(0, "Name", "%s-%d", "item", 0);
    list->SetItemHelpText(2, "%s", "third");
    list->SetItemText(5, "Name", "%s", "none");  // past the items: nothing
    Frame();
    // The window is 2 x 2, so there are four cells for three items, and the cell left over is
    // hidden, not removed.
    ASSERT_EQ(list->GetCellCount(), 4);
    auto* first = static_cast<FakeSprite*>(list->GetCell(0));
    EXPECT_EQ(first->Get("Name")->text, "item-0");
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(static_cast<FakeSprite*>(list->GetCell(3))->IsVisible());

    // Cell (0, 1) spans 400..500 x 350..400; its Icon bone is found before Name.
    MenuMouseInfo info = list->MakeMouseInfo(415.0f, 365.0f);
    // The icon's bounds, 10 to 20 both ways, lie at 410 to 420 x 360 to 370 in this cell, so the
    // point is inside. Row 1, column 0 of a grid two wide is item 2.
    EXPECT_EQ(info.itemIndex, 2);
    EXPECT_EQ(info.itemBone, Tolm::NameKey("Icon"));
    EXPECT_EQ(list->MakeMouseInfo(510.0f, 365.0f).itemIndex, -1);  // cell (1, 1) shows no item

    env_.mouseX = 450.0f;
    env_.mouseY = 370.0f;
    Frame();
    // Hovering is enough for the help text; the index moves only with the click below.
    EXPECT_STREQ(list->GetHelpText(), "third");
    env_.buttons[0] = true;
    Frame();
    env_.buttons[0] = false;
    Frame();
    EXPECT_EQ(list->GetIndex(), 2);
    EXPECT_EQ(listener_.Take(), (Lines{"value LstM", "click LstM 0"}));
}

// Two of four rows are shown, so the thumb is scaled to 0.5 along the bar only. The positions fit
// a thumb placed by its centre: x is 500 plus half its width of 10, and y is 100 * 2 / 4 = 50 plus
// half its scaled height, 10 * 0.5 / 2 = 2.5.
TEST_F(MenuListTest, ScrollThumbFollowsTheList) {
    MenuList* list = List("Lst", 10);  // 4 rows, 2 shown
    list->SetIndex(9);                 // scrolled to row 2
    Frame();
    const FakeSprite::Bone* thumb = Sprite().Get("Scr");
    EXPECT_FLOAT_EQ(thumb->scale.y, 0.5f);
    EXPECT_FLOAT_EQ(thumb->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(thumb->position.x, 505.0f);
    EXPECT_FLOAT_EQ(thumb->position.y, 52.5f);
}

TEST_F(MenuListTest, ItemCountChangesClampTheIndex) {
    MenuList* list = List("Lst", 10);
    list->SetIndex(9);
    list->SetItemCount(4);
    // Index 9 is past the four items left and falls back to the last one, 3.
    EXPECT_EQ(list->GetIndex(), 3);
    list->SetItemCount(0);
    EXPECT_EQ(list->GetIndex(), 0);
    Direction(3);
    EXPECT_EQ(list->GetIndex(), 0);
    // The point lies inside the list's rectangle, but an empty list has no item to find there.
    EXPECT_EQ(list->MakeMouseInfo(10.0f, 310.0f).itemIndex, -1);
}

TEST_F(MenuWidgetTest, CursorLayoutRatioWithAZeroSide) {
    // FindLayer gives a const layer, so the cast is what lets the test change it. The flag is set
    // before the new menu is built from the same data.
    const_cast<MenuLayerData*>(data_->FindLayer("W"))->cursor.copyLayout = true;
    menu_ = std::make_unique<Menu>(&listener_);
    menu_->Start(data_.get());
    // The old menu is destroyed when the new one is assigned, which leaves the old layer_
    // dangling, so it must be fetched again.
    layer_ = menu_->GetTopLayer();
    MenuCursor* cursor = layer_->GetCursor();
    Tolm::Vec2 ratio = cursor->GetLayoutRatio();
    EXPECT_FLOAT_EQ(ratio.x, 4.0f);  // Chk 40 x 20 over the cursor's 10 x 10
    EXPECT_FLOAT_EQ(ratio.y, 2.0f);
}

}  // namespace

namespace {

// A window of 100000 x 100000 would need ten thousand million cells, more than an int can count,
// so the list makes none. It still has to work as a grid: with lines this long, five items fit in
// one row, and Right moves from 0 to 1. The menu runs without a listener here.
TEST(MenuListCells, AHugeWindowGetsNoCells) {
    menutest::ScriptedEnvironment env;
    ResourceServices services = menutest::MenuServices(env);
    auto assets = std::make_unique<menutest::FakeAssets>(
        std::map<std::string, FakeSpriteSpec>{{"W", WidgetSprite()}, {"Cell", CellSprite()}});
    MenuData data(std::move(assets), &services);
    menutest::ReadMenuText(data,
                           "<Sprite><F Path='W.sfr' /></Sprite><Menu Root='W' /><Layer><L Name='W' Sprite='W.sfr' "
                           "Root='Lst'><Cursor Bone='Cur' /><Object Bone='Lst'><List NumH='100000' NumV='100000' "
                           "LineNum='2147483647' Sprite='Cell.sfr' /></Object></L></Layer>");
    Menu menu(nullptr);
    menu.Start(&data);
    auto* list = static_cast<MenuList*>(menu.GetTopLayer()->FindObject("Lst"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCellCount(), 0);
    list->SetItemCount(5);
    EXPECT_EQ(list->GetGridSize(true), 1);
    env.Press(2);
    menu.Update();
    EXPECT_EQ(list->GetIndex(), 1);  // the index still works
}

}  // namespace

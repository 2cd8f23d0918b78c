// Bone kinds drawn headless and read back: placement, anchors, cells, colours, order, rings, forms, text, nesting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "engine/sprite/LineSprite.h"

#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "tests/engine/sprite/RenderFixture.h"

namespace {

// Draws small sprite-frame records and reads single pixels back with At. The tests write XML to
// the fixture's folder, load it into a SpriteFrameFile, bind a SpriteFrame to it with Init, then
// run Update, Draw and Render in that order before sampling. The file is declared before the
// instance, so it is destroyed after it. Pieces are flat colours, which lets a sample be compared
// exactly; 0 stands for a pixel that nothing was drawn on. Samples sit just inside and just
// outside an edge, so a shift of a pixel or two shows.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kBlue = 0x0000FF;

// Cells of 16 by 16: red, green, white.
class SpriteFrameRender : public rendertest::RenderTest {
protected:
    // Only x picks the colour, so a whole cell is flat: columns 0 to 15 red, 16 to 31 green, 32 to
    // 47 white. Write needs texturePath_, so the picture must exist before a test body runs.
    void SetUp() override {
        RenderTest::SetUp();
        std::vector<uint32_t> rgb(48 * 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 48; ++x) {
                rgb[y * 48 + x] = x < 16 ? kRed : (x < 32 ? kGreen : kWhite);
            }
        }
        texturePath_ = WriteBmp("cells.bmp", 48, 16, rgb);
    }

    // A file of the texture, its pieces, and the bones and animes given; its path.
    std::string Write(const std::string& bones, const std::string& more = "") {
        // Pieces name the texture by its file name without folder or extension. The Page steps 16
        // pixels per index, so cell 0 is red, 1 green and 2 white. The Form cuts the white cell
        // into nine slices, 4 + 8 + 4 pixels each way.
        std::string xml = "<Tex><Tex Path=\"" + texturePath_ + "\" /></Tex><Piece>" +
                          "<Rect Name=\"Red\" Tex=\"cells\" Rect=\"0,0,16,16\" />"
                          "<Rect Name=\"Green\" Tex=\"cells\" Rect=\"16,0,32,16\" />"
                          "<Rect Name=\"White\" Tex=\"cells\" Rect=\"32,0,48,16\" />"
                          "<Page Name=\"Cells\" Tex=\"cells\" Rect=\"0,0,16,16\" Stride=\"16,0\" />"
                          "<Form Name=\"Box\" Tex=\"cells\"><LT Rect=\"32,0,36,4\" /><CT Rect=\"36,0,44,4\" />"
                          "<RT Rect=\"44,0,48,4\" /><LC Rect=\"32,4,36,12\" /><CC Rect=\"36,4,44,12\" />"
                          "<RC Rect=\"44,4,48,12\" /><LB Rect=\"32,12,36,16\" /><CB Rect=\"36,12,44,16\" />"
                          "<RB Rect=\"44,12,48,16\" /></Form></Piece>" +
                          more + "<Bone>" + bones + "</Bone>";
        // The counter gives each record its own name. A nested test writes two, Frame0.xml and
        // Frame1.xml, and the second refers to the first by path, so they must not overwrite each
        // other.
        std::string path = dir_ / ("Frame" + std::to_string(files_++) + ".xml");
        testsupport::WriteFileBytes(path, xml);
        return path;
    }
    // A failed load is reported but does not stop the test, and the file is returned all the same.
    std::unique_ptr<SpriteFrameFile> Make(const std::string& bones, const std::string& more = "") {
        auto file = std::make_unique<SpriteFrameFile>();
        EXPECT_TRUE(file->Load(Write(bones, more).c_str()));
        return file;
    }

    // One call is one anime frame: calling it again steps the anime on. The null root leaves the
    // bones at the places their records give.
    void DrawOnce(SpriteFrame& sf) {
        sf.Update(nullptr);
        sf.Draw();
        Render();
    }

    std::string texturePath_;
    int files_ = 0;
};

// The quad starts at Pos minus Center, 100 - 8 = 92, and is 16 wide, so pixels 92 to 107 are
// covered and 91 and 108 are the first ones outside.
TEST_F(SpriteFrameRender, RectBoneSitsOnItsAnchor) {
    auto file = Make("<Bone Name=\"A\" Piece=\"Red\" Size=\"16,16\" Pos=\"100,100\" Center=\"8,8\" />");
    SpriteFrame sf;
    sf.Init(file.get());
    DrawOnce(sf);
    EXPECT_EQ(At(92, 92), kRed);
    EXPECT_EQ(At(107, 107), kRed);
    EXPECT_EQ(At(108, 100), 0u);
    EXPECT_EQ(At(91, 100), 0u);
    EXPECT_EQ(At(100, 91), 0u);
}

TEST_F(SpriteFrameRender, RelChildTurnsWithItsParentFixChildStaysUpright) {
    auto file = Make(
        "<Bone Name=\"Arm\" Pos=\"300,100\" Rot=\"90\">"
        "<Bone Name=\"Rel\" Piece=\"Red\" Size=\"16,16\" Pos=\"0,50\" />"
        "<Bone Name=\"Fix\" Piece=\"Green\" Size=\"16,16\" Pos=\"0,50\" DirType=\"Fix\" /></Bone>");
    SpriteFrame sf;
    sf.Init(file.get());
    DrawOnce(sf);
    // (0, 50) turned by 90 degrees is (-50, 0); the quad turns with it, to the left of that point.
    EXPECT_EQ(At(242, 108), kRed);
    EXPECT_EQ(At(252, 108), 0u);
    // The Fix child's offset is not turned: 300,100 plus 0,50 puts its corner at 300,150, and
    // 308,158 is the middle of its upright quad.
    EXPECT_EQ(At(308, 158), kGreen);
    EXPECT_EQ(At(308, 108), 0u);
}

TEST_F(SpriteFrameRender, CellFollowsTheIndexChannelUnlessFixed) {
    // With Step 1 and Interval 2 the cell is the frame divided by 2, rounded down: frame 1 gives
    // cell 0, frames 2 and 3 give cell 1.
    auto file = Make("<Bone Name=\"A\" Piece=\"Cells\" Size=\"16,16\" Pos=\"40,40\" />",
                     "<Anime><Anime Name=\"Blink\" End=\"9\"><Bone Name=\"A\">"
                     "<Index Frame=\"0\" Index=\"0\" Step=\"1\" Interval=\"2\" /></Bone></Anime></Anime>");
    SpriteFrame sf;
    sf.Init(file.get());
    sf.Play("Blink");
    const uint32_t want[] = {kRed, kGreen, kGreen, kRed};  // frames read 1, 2, 3, then held at cell 0
    for (int i = 0; i < 4; ++i) {
        if (i == 3) {
            // Left to the channel, frame 4 would show cell 4 / 2 = 2, which is white. Red
            // therefore shows that the index set by hand wins over the channel.
            sf.SetBoneCellIndex("A", 0);
        }
        DrawOnce(sf);
        EXPECT_EQ(At(48, 48), want[i]) << i;
    }
}

TEST_F(SpriteFrameRender, ColoursMultiplyAndHiddenBonesDrawNothing) {
    // A white piece leaves the product of the two colours bare: (255,255,0) times (255,0,255)
    // keeps only the red channel.
    auto file = Make("<Bone Name=\"A\" Piece=\"White\" Size=\"16,16\" Pos=\"40,40\" Color=\"255,255,0\" />");
    SpriteFrame sf;
    sf.Init(file.get());
    sf.SetColor(Tolm::Color::FromRGBA(255, 0, 255));
    DrawOnce(sf);
    EXPECT_EQ(At(48, 48), kRed);
    sf.SetBoneVisible("A", false);
    DrawOnce(sf);
    EXPECT_EQ(At(48, 48), 0u);
    // The bone is shown again before the instance is hidden, so the last check rests on the
    // instance's flag alone.
    sf.SetBoneVisible("A", true);
    sf.SetVisible(false);
    DrawOnce(sf);
    EXPECT_EQ(At(48, 48), 0u);
}

TEST_F(SpriteFrameRender, PhaseOrdersBonesAcrossTheTree) {
    auto file = Make(
        "<Bone Name=\"Top\" Piece=\"Red\" Size=\"16,16\" Pos=\"60,60\" Phase=\"5\" />"
        "<Bone Name=\"Under\" Piece=\"Green\" Size=\"16,16\" Pos=\"68,68\" />");
    SpriteFrame sf;
    sf.Init(file.get());
    DrawOnce(sf);
    EXPECT_EQ(At(72, 72), kRed);  // listed first, drawn last
    EXPECT_EQ(At(80, 80), kGreen);
}

TEST_F(SpriteFrameRender, RingKeepsItsWidthWhenItsRadiusChanges) {
    // The band runs from 30 to 40 around 400,300. The samples lie at distance 35, inside the band,
    // at 20, in the hole, and at 45, beyond the rim.
    auto file = Make("<Bone Name=\"R\" Piece=\"White\" Radius=\"30,40\" Num=\"65\" Divide=\"1\" Pos=\"400,300\" />");
    SpriteFrame sf;
    sf.Init(file.get());
    DrawOnce(sf);
    EXPECT_EQ(At(400, 335), kWhite);
    EXPECT_EQ(At(435, 300), kWhite);
    EXPECT_EQ(At(400, 320), 0u);
    EXPECT_EQ(At(400, 345), 0u);
    // The new value is the outer radius, and the width of 10 is kept. Distance 65 must be empty:
    // scaling both radii would give an inner one of 60 and fill it, and an inner one left at 30
    // would fill distance 35 too.
    sf.SetBoneRadius("R", 80);
    DrawOnce(sf);
    EXPECT_EQ(At(400, 375), kWhite);
    EXPECT_EQ(At(400, 335), 0u);
    EXPECT_EQ(At(400, 365), 0u);  // inner radius 70
}

TEST_F(SpriteFrameRender, FormBoneFillsItsSizeAroundItsAnchor) {
    auto file =
        Make("<Bone Name=\"F\" Piece=\"Box\" Inside=\"4,4,4,4\" Size=\"60,30\" Center=\"30,15\" Pos=\"500,300\" />");
    SpriteFrame sf;
    sf.Init(file.get());
    DrawOnce(sf);
    EXPECT_EQ(At(470, 285), kWhite);
    EXPECT_EQ(At(529, 314), kWhite);
    EXPECT_EQ(At(500, 300), kWhite);
    EXPECT_EQ(At(531, 300), 0u);
    EXPECT_EQ(At(500, 316), 0u);
}

TEST_F(SpriteFrameRender, FrameBoneDrawsItsNestedFileAtItsPlace) {
    // The inner record is written first because the outer one carries its path.
    std::string innerPath = Write("<Bone Name=\"Blade\" Piece=\"Green\" Size=\"16,16\" />");
    auto file = Make("<Bone Name=\"Hand\" Pos=\"700,100\" Frame=\"" + innerPath + "\" />");
    SpriteFrame sf;
    sf.Init(file.get());
    DrawOnce(sf);
    EXPECT_EQ(At(708, 108), kGreen);
    // DrawOnce passes no root, so the steps are spelled out here. The root's shift has to pass
    // through Hand into the nested frame: 100 + 100 puts Blade at y 200, and its old place must be
    // empty.
    Tolm::Matrix moved = Tolm::Matrix::Translation(0, 100);
    sf.Update(&moved);
    sf.Draw();
    Render();
    EXPECT_EQ(At(708, 208), kGreen);
    EXPECT_EQ(At(708, 108), 0u);
}

// Fonts name their texture from the source folder.
class SpriteFrameTextRender : public SpriteFrameRender {
protected:
    void SetUp() override {
        SpriteFrameRender::SetUp();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // Kept before the folder is changed, so that TearDown can go back even when the change
        // fails. A failed assertion here skips the test body, but TearDown still runs.
        oldDir_ = cwd;
        ASSERT_EQ(chdir(VESKARO_SOURCE_DIR), 0);
    }
    void TearDown() override {
        // Empty means the old folder was never read, so there is nothing to return to. The working
        // folder belongs to the whole process, so leaving it changed would reach later tests.
        if (!oldDir_.empty()) {
            EXPECT_EQ(chdir(oldDir_.c_str()), 0);
        }
        SpriteFrameRender::TearDown();
    }
    std::string oldDir_;
};

TEST_F(SpriteFrameTextRender, BackdropCoversTheTextRectangle) {
    struct Case {
        const char* rect;
        int x0, y0, x1, y1;  // the backdrop, in pixels
    } cases[] = {{"0,0,40,20", 600, 400, 640, 420}, {"10,5,50,25", 610, 405, 650, 425}};
    // The second rectangle does not start at 0, which shows that Rect holds two corners:
    // 10,5,50,25 at 600,400 ends at 640 + 10 = 650, where a width of 50 would end at 660.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect);
        auto file = Make(std::string("<Bone Name=\"T\" Font=\"Font16\" Text=\"AB\" Rect=\"") + c.rect +
                             "\" RectColor=\"0,0,255,255\" Pos=\"600,400\" />",
                         "<Font><Font Path=\"Data/Font/Font16.ndx\" /></Font>");
        SpriteFrame sf;
        sf.Init(file.get());
        EXPECT_EQ(sf.GetBoneText("T"), "AB");
        DrawOnce(sf);
        EXPECT_EQ(At(c.x1 - 1, c.y1 - 1), kBlue);
        EXPECT_EQ(At(c.x0, c.y1 - 1), kBlue);
        EXPECT_NE(At(c.x0 - 1, c.y1 - 1), kBlue);
        EXPECT_NE(At(c.x1, c.y1 - 1), kBlue);
        int text = 0;
        for (int y = c.y0; y < c.y1; ++y) {
            for (int x = c.x0; x < c.x1; ++x) {
                // Empty pixels are left out, so a hole in the backdrop does not count as text.
                text += At(x, y) != kBlue && At(x, y) != 0 ? 1 : 0;
            }
        }
        EXPECT_GT(text, 10);  // the glyphs, over the backdrop
    }
}

}  // namespace

namespace {

class SpriteFrameViewRender : public rendertest::RenderTest {
protected:
    // A 32 by 32 sub view of that name.
    void AddSubView(const char* name) {
        Tolm::ViewManager* views = graphics_->GetViewManager();
        // Guards the lookup on the next line. A failed assertion leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(views->AddSubView(Tolm::NameKey(name), 32, 32));
        views->FindSubView(Tolm::NameKey(name))->SetViewRect(Tolm::Rect{0, 0, 32, 32});
    }
    // Blue over every sub view, this frame.
    void QueueBlueBand() {
        // Limited to sub views, the band cannot colour the main view itself, so blue read back on
        // the screen came through the bone.
        band_.viewMask = Tolm::kViewMaskSub;
        band_.modifier = Tolm::GetIdentityModifier();
        // Centred on x = 16 the band spans -16 to 48, and its ends at y -8 and 40 lie past the
        // view, so all of the 32 by 32 view is covered.
        band_.SetWidth(64.0f);
        band_.SetColor(0xFF0000FFu);
        const Tolm::Vec2 centre[2] = {{16, -8}, {16, 40}};
        band_.DrawCentre(centre);
    }
    Tolm::LineSprite band_{2, 1};
};

TEST_F(SpriteFrameViewRender, ViewBoneShowsItsSizeOfTheNamedSubView) {
    AddSubView("Radar");
    testsupport::WriteFileBytes(dir_ / "View.xml",
                                "<Frame View=\"Main\" /><Bone><Bone Name=\"Scope\" View=\"Radar\" Size=\"16,16\" "
                                "Pos=\"150,40\" /></Bone>");
    SpriteFrameFile file;
    ASSERT_TRUE(file.Load((dir_ / "View.xml").c_str()));
    SpriteFrame sf;
    sf.Init(&file);
    QueueBlueBand();
    sf.Update(nullptr);
    sf.Draw();
    Render();
    // The bone covers 150 to 165 by 40 to 55. The whole view would reach x = 181, so 166 tells the
    // two apart.
    EXPECT_EQ(At(150, 40), kBlue);
    EXPECT_EQ(At(165, 55), kBlue);
    EXPECT_EQ(At(166, 40), 0u);  // the record's size, not the whole view
    EXPECT_EQ(At(150, 56), 0u);
    sf.SetBonePiece("Scope", "None");  // no such view: nothing to show
    sf.Update(nullptr);
    QueueBlueBand();
    sf.Draw();
    Render();
    EXPECT_EQ(At(150, 40), kBlue);  // the sprite keeps the picture it had
}

}  // namespace

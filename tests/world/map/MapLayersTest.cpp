// Background parallax for camera positions, area shapes, water damping and the light layer's settings.
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/View.h"
#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideShapePoint.h"
#include "tests/world/map/MapTestSupport.h"
#include "world/map/MapArea.h"
#include "world/map/MapBG.h"

namespace {

// A 1024 by 768 view whose visible rectangle is centred where the camera looks.
class LookingView : public Tolm::View {
public:
    // The size is fixed, so the screen's centre is (512, 384), the place an unshifted layer is
    // expected at below.
    LookingView() {
        width_ = 1024.0f;
        height_ = 768.0f;
    }
    // Only the visible rectangle is set, half a view to each side of the point; the camera matrix
    // stays as it was.
    void LookAt(float x, float y) { SetViewRect({x - 512.0f, y - 384.0f, x + 512.0f, y + 384.0f}); }
    int GetKindMask() const override { return Tolm::kViewMaskMain; }

private:
    bool BeginColorPass() override { return true; }
};

// A layer is placed at the screen's centre plus ScrollSize * (1 - 2 * t), where t is how far the
// camera is across the field, 0 at the left or top edge and 1 at the right or bottom. Camera x =
// 500 of 2000 gives t = 0.25 and 512 + 100 * 0.5 = 562. As t is not clamped, x = -1000 gives 512 +
// 200 = 712.
TEST(MapBG, LayersTravelTheirScrollSizeAgainstTheCameraAcrossTheField) {
    maptest::Stage stage("<BG><Wide ScrollSize=\"100,0\" /><Both ScrollSize=\"100,50\" /><Still /></BG>",
                         "FieldRect=\"0,0,2000,1000\"");
    ASSERT_EQ(stage.map->GetBackgrounds().size(), 3u);
    // Layers are matched by the address of their data, so the test does not depend on the order
    // the map built them in. The name must be in the file, as the result of Find is used
    // unchecked.
    auto layer = [&](const char* name) -> const MapBG& {
        for (const auto& bg : stage.map->GetBackgrounds()) {
            if (bg->GetData() == stage.Data()->GetBackgrounds().Find(name)->get()) {
                return *bg;
            }
        }
        ADD_FAILURE() << name;
        // The failure is already recorded; a reference still has to be returned, and the list is
        // known to hold three layers.
        return *stage.map->GetBackgrounds()[0];
    };
    struct Case {
        const char* layer;
        float cameraX, cameraY;
        float x, y;  // the layer's place on the screen
    };
    const Case cases[] = {
        {"Wide", 0, 500, 612, 384},     // at the field's left edge: 100 right of the centre
        {"Wide", 2000, 500, 412, 384},  // at the right edge: 100 left
        {"Wide", 1000, 500, 512, 384},  // in the middle: centred
        {"Wide", 500, 0, 562, 384},    {"Wide", -1000, 0, 712, 384},  // beyond the field it keeps going
        {"Both", 0, 0, 612, 434},      {"Both", 2000, 1000, 412, 334}, {"Both", 1500, 750, 462, 359},
        {"Still", 0, 0, 512, 384},     {"Still", 1700, 900, 512, 384},
    };
    LookingView view;
    for (const Case& c : cases) {
        view.LookAt(c.cameraX, c.cameraY);
        Tolm::Matrix m = layer(c.layer).GetModifier().Placement(view);
        // m20 and m21 are the x and y of the translation.
        EXPECT_FLOAT_EQ(m.m20, c.x) << c.layer << " " << c.cameraX << "," << c.cameraY;
        EXPECT_FLOAT_EQ(m.m21, c.y) << c.layer << " " << c.cameraX << "," << c.cameraY;
        // A layer is not culled at any of these camera positions, even those outside the field.
        EXPECT_FALSE(layer(c.layer).GetModifier().Culls());
    }
}

TEST(MapBG, AFieldWithoutWidthOrHeightReadsAsItsLeftOrTopEdge) {
    // No FieldRect: no clamp, and the layer sits as at the field's left and top edges.
    maptest::Stage stage("<BG><L ScrollSize=\"100,50\" /></BG>");
    LookingView view;
    // There is no extent to divide by, so t counts as 0 and the full ScrollSize is added: 512 +
    // 100 and 384 + 50. Any other camera position would give the same place.
    view.LookAt(300, 200);
    Tolm::Matrix m = stage.map->GetBackgrounds()[0]->GetModifier().Placement(view);
    EXPECT_FLOAT_EQ(m.m20, 612.0f);
    EXPECT_FLOAT_EQ(m.m21, 434.0f);
}

TEST(MapBG, LayersAreBuiltInKeyOrderWithTheirSprites) {
    maptest::Stage stage("<BG><Zeta Sprite=\"Far\" /><Alpha Sprite=\"Near\" /><Gamma Sprite=\"None\" /></BG>");
    const auto& layers = stage.map->GetBackgrounds();
    ASSERT_EQ(layers.size(), 3u);
    // Key order: the second word first, so "Zeta" (4 letters) comes before "Alpha" and "Gamma".
    EXPECT_EQ(layers[0]->GetData()->sprite, Tolm::NameKey("Far"));
    EXPECT_EQ(layers[1]->GetData()->sprite, Tolm::NameKey("Near"));
    EXPECT_EQ(layers[2]->GetData()->sprite, Tolm::NameKey("None"));
    EXPECT_NE(layers[0]->GetSprite(), nullptr);
    // A sprite the list lacks leaves the layer in place with a null sprite, while its data still
    // holds the name.
    EXPECT_EQ(layers[2]->GetSprite(), nullptr);
}

// Rect wins over all other keys, then Start and End, then Length with Radius, then Radius alone.
// Box, Seg and Rod each carry a key of a later shape to show it is passed over, or used only as
// the thickness.
TEST(MapArea, ShapesComeFromTheFirstKeysPresent) {
    maptest::Stage stage(
        "<Area><Box Rect=\"-10,-10,10,10\" Rot=\"45\" Pos=\"100,100\" Radius=\"99\" />"
        "<Seg Start=\"0,300\" End=\"100,300\" Radius=\"5\" Length=\"9\" />"
        "<Rod Length=\"100\" Radius=\"5\" Pos=\"0,500\" Rot=\"90\" />"
        "<Ball Radius=\"10\" Pos=\"300,300\" /><Tag Size=\"3\" /></Area>");
    const auto& areas = stage.map->GetAreas();
    ASSERT_EQ(areas.size(), 5u);
    // An area with no shape key is still kept and can be found by name; only its collider is null.
    EXPECT_EQ(areas.Find("Tag")->get()->GetCollider(), nullptr);
    struct Case {
        float x, y;
        const char* area;  // null: none
    };
    // Turned by 45 degrees, the box's corners reach 14.1 from its centre along the axes, so 13
    // below it is inside, where an unturned box ends at 10. The diagonal point is 18.4 away and
    // outside, though a circle of radius 99 would hold it.
    const Case cases[] = {
        {100, 113, "Box"},                                           // inside the turned square only
        {113, 113, nullptr}, {50, 303, "Seg"},   {104, 300, "Seg"},  // the capsule's round end
        {50, 309, nullptr},  {-50, 500, "Rod"},                      // turned 90 degrees: local +y runs to the left
        {0, 550, nullptr},   {305, 305, "Ball"}, {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        CollideShapePoint shape(0.5f);
        CollideHandle probe;
        probe.SetShape(&shape);
        // Only the area group is asked.
        probe.SetGroupMask(1 << kCollideGroupMapArea);
        probe.SetFlags(kCollideContact);
        Tolm::Matrix at = Tolm::Matrix::Translation(c.x, c.y);
        probe.SetTransform(&at);
        CollideResult result;
        probe.Query(&result);
        if (c.area == nullptr) {
            EXPECT_TRUE(result.hits.empty()) << c.x << "," << c.y;
            continue;
        }
        ASSERT_EQ(result.hits.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(result.hits[0].tag.kind, kCollideTagMapArea);
        EXPECT_EQ(result.hits[0].tag.owner, areas.Find(c.area)->get()) << c.area;
        // Areas report an overlap but are not solid.
        EXPECT_FALSE(result.hits[0].solid);
    }
}

TEST(Map, WaterSlowsFallingThroughItsBandAndStopsAtTheBottom) {
    struct Case {
        const char* water;
        float speed, y;
        float result;
    };
    // The loss is not a straight line: halfway down the band a quarter of the speed is gone, and
    // below the bottom all of it. The top edge itself does not damp yet. When top and bottom are
    // equal the speed is kept even below them, which also avoids dividing by a depth of zero.
    const Case cases[] = {
        {"WaterTop=\"100\" WaterBottom=\"200\"", 10, 150, 7.5f},
        {"WaterTop=\"100\" WaterBottom=\"200\"", 10, 250, 0},
        {"WaterTop=\"100\" WaterBottom=\"200\"", 10, 100, 10},
        {"WaterTop=\"100\" WaterBottom=\"200\"", 10, 50, 10},
        {"WaterTop=\"100\" WaterBottom=\"200\"", -4, 150, -4},  // rising
        {"WaterTop=\"100\" WaterBottom=\"200\"", 0, 150, 0},
        {"WaterTop=\"100\" WaterBottom=\"100\"", 10, 150, 10},  // no depth to damp over
        {"", 10, 5000, 10},                                     // no water
    };
    for (const Case& c : cases) {
        maptest::Stage stage("", c.water);
        // The x is the same in every case, as the band is tested by y.
        EXPECT_FLOAT_EQ(stage.map->WaterDamping(c.speed, 123.0f, c.y), c.result) << c.water << " " << c.y;
    }
}

TEST(Map, FieldRectangleIsTheFilesInWholeNumbers) {
    maptest::Stage stage("", "FieldRect=\"0.9,10.5,-3.7,640.2\"");
    // Fractions are cut towards zero, so -3.7 becomes -3 and not -4. The edges are not sorted
    // either: a right edge left of the left one is kept as written.
    EXPECT_EQ(stage.map->GetFieldRect(), (Tolm::Rect{0, 10, -3, 640}));
}

TEST(Map, TheLightLayerTakesItsPhaseBlendAndColour) {
    maptest::Stage stage("<Light Phase=\"30\" SpriteColor=\"1,2,3\" Blend=\"ADD\" />");
    const Tolm::LightSprite* light = stage.map->GetLight();
    ASSERT_NE(light, nullptr);
    // The file's Phase sets the priority, the order within a phase; the sprite's own phase stays
    // the colour phase, as checked below.
    EXPECT_EQ(light->priority, 30);
    EXPECT_EQ(light->blendMode, Tolm::kBlendAdd);
    // The file gives three channels, and alpha is filled in as 255.
    EXPECT_EQ(light->GetColor(), Tolm::Color::FromRGBA(1, 2, 3, 255).argb);
    EXPECT_EQ(light->viewMask, 3);
    EXPECT_EQ(light->phase, Tolm::kPhaseColor);
    // Unlike the background layers, the light has no placement of its own that follows the camera.
    EXPECT_EQ(light->modifier, Tolm::GetIdentityModifier());

    maptest::Stage dark("");
    // Without a Light element there is no light sprite, so callers have to test for null.
    EXPECT_EQ(dark.map->GetLight(), nullptr);
}

}  // namespace

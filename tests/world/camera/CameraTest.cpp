// Cameras: reading the parameters, following, zooming, clamping to the field, the transform, sub views.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/graphics/ViewManager.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CameraParam.h"
#include "world/camera/CameraView.h"
#include "world/support/WorldHarness.h"

namespace {

using Tolm::Rect;

// Parses the text as an "ndx" node tree and reads its "Camera" child. The result is returned by
// value, because the tree dies with this function.
CameraParam ReadParam(const char* ndx) {
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, "ndx")->ReadBuffer(ndx);
    CameraParam param;
    param.Read(root.FindChild("Camera"));
    return param;
}

// A camera without a world: the window's size is the game's 1024 by 768.
struct Camera {
    // Setup is handed the address of the member, not of the argument, which is gone once the
    // constructor returns. Each test can therefore change its own CameraParam afterwards without
    // touching a camera already made.
    explicit Camera(CameraParam p, float x = 0.0f, float y = 0.0f) : param(p) {
        view.Setup(&param, Tolm::NameKey("Main"), x, y, false);
    }
    CameraParam param;
    // Declared after param, so it is destroyed first and its parameters outlive it.
    CameraView view{nullptr};
};

// The first text gives each key a value other than the one expected for a missing key, so a key
// that is not read shows up as a wrong number.
TEST(CameraParam, ReadsItsKeysAndTheDefaultsOfMissingOnes) {
    CameraParam full = ReadParam(
        "{Camera Size = \"640,480\" PosCoef = \"0.1\" Zoom = \"2\" ZoomCoef = \"0.25\" ZoomMin = \"0.5\" "
        "ZoomMax = \"3\" }");
    EXPECT_FLOAT_EQ(full.width, 640.0f);
    EXPECT_FLOAT_EQ(full.height, 480.0f);
    EXPECT_FLOAT_EQ(full.posCoef, 0.1f);
    EXPECT_FLOAT_EQ(full.zoom, 2.0f);
    EXPECT_FLOAT_EQ(full.zoomCoef, 0.25f);
    EXPECT_FLOAT_EQ(full.zoomMin, 0.5f);
    EXPECT_FLOAT_EQ(full.zoomMax, 3.0f);

    // Only PosCoef is present here. Zoom and ZoomCoef fall back to 1, which is a view at its plain
    // size that reaches a new zoom in one frame; the others fall back to 0.
    CameraParam empty = ReadParam("{Camera PosCoef = \"fast\" }");
    EXPECT_FLOAT_EQ(empty.width, 0.0f);
    EXPECT_FLOAT_EQ(empty.height, 0.0f);
    EXPECT_FLOAT_EQ(empty.posCoef, 0.0f);  // not a number reads 0
    EXPECT_FLOAT_EQ(empty.zoom, 1.0f);
    EXPECT_FLOAT_EQ(empty.zoomCoef, 1.0f);
    EXPECT_FLOAT_EQ(empty.zoomMin, 0.0f);
    EXPECT_FLOAT_EQ(empty.zoomMax, 0.0f);
}

TEST(CameraView, WithoutSizeItTakesTheWindowsAndItsZoomIsTheParameters) {
    CameraParam p;
    p.zoom = 1.5f;
    Camera c(p, 10.0f, 20.0f);
    EXPECT_FLOAT_EQ(c.view.GetWidth(), 1024.0f);
    EXPECT_FLOAT_EQ(c.view.GetHeight(), 768.0f);
    EXPECT_FLOAT_EQ(c.view.GetZoom(), 1.5f);
    EXPECT_FLOAT_EQ(c.view.GetTargetZoom(), 1.5f);
    EXPECT_EQ(c.view.GetPosition().x, 10.0f);
    EXPECT_EQ(c.view.GetTarget().y, 20.0f);

    // The camera above holds its own copy, so this affects only the next one. With the width at
    // 200 the window's size is no longer used for either value, and the height stays 0.
    p.width = 200.0f;  // one value set is enough: the other may be 0
    Camera sized(p);
    EXPECT_FLOAT_EQ(sized.view.GetWidth(), 200.0f);
    EXPECT_FLOAT_EQ(sized.view.GetHeight(), 0.0f);
}

// Each frame adds the remaining distance times the coefficient. With 0.1 and a target of 100 the
// position goes 0, then 10, then 10 + 9 = 19, then 19 + 8.1 = 27.1.
TEST(CameraView, FollowsItsTargetByThePositionCoefficient) {
    struct Case {
        float coef;
        float after[3];
    };
    const Case cases[] = {
        {1.0f, {100.0f, 100.0f, 100.0f}},  // jumps
        {0.1f, {10.0f, 19.0f, 27.1f}},     // a tenth of what remains, each frame
        {0.0f, {0.0f, 0.0f, 0.0f}},        // stands
    };
    for (const Case& k : cases) {
        CameraParam p;
        p.posCoef = k.coef;
        Camera c(p);
        // The y target mirrors x, so one column of expected values serves both axes and negative
        // movement is covered too.
        c.view.SetTarget(100.0f, -100.0f);
        for (int frame = 0; frame < 3; ++frame) {
            c.view.Update();
            EXPECT_NEAR(c.view.GetPosition().x, k.after[frame], 1e-4f) << "coef " << k.coef << " frame " << frame;
            EXPECT_NEAR(c.view.GetPosition().y, -k.after[frame], 1e-4f);
        }
    }
}

// The zoom starts at 1 and covers the coefficient's share of the way each frame: with 0.5 towards
// 2 it becomes 1.5, and a 1024-wide view then shows 1024 / 1.5, about 682.7 units.
TEST(CameraView, ZoomsByTheZoomCoefficientAndShowsTheSizeOverTheZoom) {
    struct Case {
        float coef;
        float target;
        float zoom;          // after one frame
        float visibleWidth;  // of a 1024-wide view
    };
    const Case cases[] = {
        {1.0f, 2.0f, 2.0f, 512.0f},
        {0.5f, 2.0f, 1.5f, 1024.0f / 1.5f},
        {1.0f, 0.5f, 0.5f, 2048.0f},
    };
    for (const Case& k : cases) {
        CameraParam p;
        p.zoomCoef = k.coef;
        Camera c(p);
        c.view.SetTargetZoom(k.target);
        c.view.Update();
        EXPECT_FLOAT_EQ(c.view.GetZoom(), k.zoom);
        EXPECT_NEAR(c.view.GetVisibleRect().Width(), k.visibleWidth, 1e-3f);
        // The camera stands at the origin and nothing clamps it, so the left edge is minus half
        // the visible width.
        EXPECT_NEAR(c.view.GetVisibleRect().x0, -k.visibleWidth / 2.0f, 1e-3f);
    }
}

TEST(CameraView, AZoomOfZeroOrBelowNeverDividesByZero) {
    // Negative zero compares equal to 0 but divides to the opposite infinity, so it is tried as a
    // value of its own.
    for (float zoom : {0.0f, -1.0f, -0.0f}) {
        CameraParam p;
        Camera c(p);
        c.view.SetTargetZoom(zoom);
        c.view.Update();
        const Rect& r = c.view.GetVisibleRect();
        EXPECT_TRUE(std::isfinite(r.x0) && std::isfinite(r.x1) && std::isfinite(r.y0) && std::isfinite(r.y1));
        // Finite edges are not enough: dividing 1024 by a zoom of -1 would give a finite rectangle
        // whose left edge lies right of its right edge.
        EXPECT_LT(r.x0, r.x1);
        const Tolm::Matrix& m = c.view.GetTransform();
        EXPECT_TRUE(std::isfinite(m.m00) && std::isfinite(m.m20));
        Tolm::Vec2 w = c.view.ScreenToWorld(512.0f, 384.0f);
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    }
}

TEST(CameraView, ClampsTheVisibleRectangleIntoTheField) {
    struct Case {
        const char* name;
        Rect field;
        float x, y;
        Rect visible;
    };
    // At zoom 1 the view spans the position plus and minus (512, 384), and is then pushed back
    // into the field. At x 3900 the right edge would be 4412, so it moves to 4000 and the left
    // edge to 2976. With a clamp the edges are also whole numbers: -511.5 becomes -511 and 512.5
    // becomes 512. An all-zero field switches the clamp off, and the halves remain.
    const Case cases[] = {
        {"inside", {-2000, -2000, 2000, 2000}, 0.5f, 0.5f, {-511, -383, 512, 384}},
        {"left edge", {0, -2000, 4000, 2000}, 100, 0, {0, -384, 1024, 384}},
        {"right edge", {0, -2000, 4000, 2000}, 3900, 0, {2976, -384, 4000, 384}},
        {"top edge", {-2000, 0, 2000, 4000}, 0, 10, {-512, 0, 512, 768}},
        {"bottom edge", {-2000, 0, 2000, 1000}, 0, 900, {-512, 232, 512, 1000}},
        // Narrower than the view: its left edge sits on the field's left edge.
        {"narrow field", {100, -2000, 600, 2000}, 350, 0, {100, -384, 1124, 384}},
        {"no clamp", {0, 0, 0, 0}, 0.5f, 0.5f, {-511.5f, -383.5f, 512.5f, 384.5f}},
        // A flat field is a clamp too: taller than it, the view keeps the top edge.
        {"flat field", {0, 0, 4000, 0}, 100, 50, {0, 0, 1024, 768}},
    };
    for (const Case& k : cases) {
        Camera c(CameraParam(), k.x, k.y);
        c.view.SetClampRect(k.field);
        c.view.Update();
        // Exact comparison works because the expected edges are whole numbers or halves, which a
        // float holds without rounding.
        EXPECT_EQ(c.view.GetVisibleRect(), k.visible) << k.name;
        EXPECT_FLOAT_EQ(c.view.GetPosition().x, k.x) << k.name;  // the clamp leaves the position
    }
}

TEST(CameraView, TheTransformMapsTheVisibleCentreToTheViewsCentre) {
    CameraParam p;
    p.zoom = 2.0f;
    Camera c(p, 300.0f, 200.0f);
    c.view.Update();
    const Tolm::Matrix& m = c.view.GetTransform();
    Tolm::Vec2 centre = m.TransformPoint({300.0f, 200.0f});
    EXPECT_FLOAT_EQ(centre.x, 512.0f);
    EXPECT_FLOAT_EQ(centre.y, 384.0f);
    // At zoom 2 the view shows 512 by 384 units around (300, 200), so its top left corner is (44,
    // 8), and that has to land on the view's origin.
    Tolm::Vec2 corner = m.TransformPoint({c.view.GetVisibleRect().x0, c.view.GetVisibleRect().y0});
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-3f);
    Tolm::Vec2 right = m.TransformPoint({310.0f, 200.0f});
    EXPECT_FLOAT_EQ(right.x, 532.0f);  // (p - centre) * zoom + half size
}

TEST(CameraView, ScreenToWorldGoesThroughTheVisibleRectangle) {
    CameraParam p;
    p.zoom = 2.0f;
    Camera c(p, 1000.0f, 0.0f);
    c.view.Update();
    const Rect& r = c.view.GetVisibleRect();
    // The corners are compared exactly: the screen's edges have to give back the rectangle's own
    // edges. At zoom 2 around x 1000 these are 744 and 1256.
    EXPECT_EQ(c.view.ScreenToWorld(0.0f, 0.0f).x, r.x0);
    EXPECT_EQ(c.view.ScreenToWorld(1024.0f, 768.0f).y, r.y1);
    Tolm::Vec2 mid = c.view.ScreenToWorld(512.0f, 384.0f);
    EXPECT_FLOAT_EQ(mid.x, 1000.0f);
    EXPECT_FLOAT_EQ(mid.y, 0.0f);
    EXPECT_FLOAT_EQ(c.view.ScreenToWorld(1024.0f, 0.0f).x, 1256.0f);

    // A view of no height keeps its top edge.
    CameraParam flat;
    // Setting the width alone leaves the height at 0, so a screen y divided by the height would be
    // a division by zero.
    flat.width = 100.0f;
    Camera f(flat);
    f.view.Update();
    EXPECT_FLOAT_EQ(f.view.ScreenToWorld(50.0f, 30.0f).y, f.view.GetVisibleRect().y0);
}

TEST(CameraManager, UpdatesItsViewsInOrderAndFindsTheFirstMainOne) {
    CameraManager manager(nullptr);
    CameraParam p;
    // The "FE" view goes in first, so FindMainView has to pass it by and cannot just return the
    // front of the list.
    auto sub = std::make_unique<CameraView>(&manager);
    sub->Setup(&p, Tolm::NameKey("FE"), 0, 0, true);
    auto main = std::make_unique<CameraView>(&manager);
    main->Setup(&p, Tolm::NameKey("Main"), 0, 0, false);
    // Taken before the move below, which leaves the unique_ptr empty; the manager owns the view
    // from then on.
    CameraView* mainView = main.get();
    manager.AddView(std::move(sub));
    manager.AddView(std::move(main));
    EXPECT_EQ(manager.FindMainView(), mainView);
    EXPECT_EQ(manager.FindView(Tolm::NameKey("FE")), manager.GetViews()[0].get());
    mainView->SetTarget(50.0f, 60.0f);
    manager.Update();
    // The default parameters jump to the target in one frame, so a single manager update is enough
    // to show that the view was reached.
    EXPECT_FLOAT_EQ(mainView->GetPosition().x, 50.0f);
}

// This one needs a started world, because the named sub views live in the ViewManager of its
// context.
TEST(CameraManager, SubViewCamerasShareTheirNamedSubView) {
    worldtest::WorldHarness h("basic");
    ASSERT_TRUE(h.Start(worldtest::BasicSetup()));
    Tolm::ViewManager* views = h.GetContext().views;
    ASSERT_NE(views, nullptr);
    CameraManager* manager = h.Cameras();
    CameraParam p;
    p.width = 128.0f;
    p.height = 64.0f;
    auto first = std::make_unique<CameraView>(manager);
    first->Setup(&p, Tolm::NameKey("Probe"), 0, 0, true);
    auto second = std::make_unique<CameraView>(manager);
    second->Setup(&p, Tolm::NameKey("Probe"), 5, 5, true);
    // The engine view is there as soon as Setup returns, before the camera is added to the
    // manager. The second camera of the same name gets the first one's view instead of a new one.
    ASSERT_NE(first->GetEngineView(), nullptr);
    EXPECT_EQ(second->GetEngineView(), first->GetEngineView());
    EXPECT_EQ(views->FindSubView(Tolm::NameKey("Probe")), first->GetEngineView());
    EXPECT_FLOAT_EQ(first->GetEngineView()->GetWidth(), 128.0f);
    CameraView* shown = first.get();
    manager->AddView(std::move(first));
    manager->AddView(std::move(second));
    // The calls go through the raw pointer, since first was emptied by the move. The flag is an
    // integer, 0 for off and 1 for on.
    shown->SetViewActive(0);
    EXPECT_FALSE(shown->GetEngineView()->IsActive());
    shown->SetViewActive(1);
    EXPECT_TRUE(shown->GetEngineView()->IsActive());
    // The player's camera is still the world's "Main".
    EXPECT_EQ(h.GetWorld().GetPlayerCamera()->GetName(), Tolm::NameKey("Main"));
}

}  // namespace

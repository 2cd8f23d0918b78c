// Draw order, view masks, culling, destroyed items and batching, read from the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/graphics/GraphicsFixture.h"

namespace {

using gfxtest::QuadItem;

// Draws quads through a running engine and reads back what the recording device stored, telling
// one quad from another by its colour, which serves as an id. A test sets an item's fields, queues
// it and calls Render, then compares the colours recorded for one target with the expected order.
// The main view is read from the back buffer, while a sub view and the light phase are read from
// their own textures. Items are locals of the test body, so they are destroyed before TearDown
// takes the engine down.
class DrawListTest : public gfxtest::RecordingFixture {
protected:
    // The colour of every quad drawn into the target, in drawing order (batches split back into quads).
    std::vector<uint32_t> DrawnColors(platform::GpuTexture* target) const {
        std::vector<uint32_t> colors;
        for (const auto& d : recording_->draws) {
            if (d.target != target) {
                continue;
            }
            // A quad's four-vertex strip is stored as two triangles, so six vertices make one quad
            // and the first of them gives its colour. A batch of 12 vertices yields two colours.
            // The step holds only for quads, not for line draws or longer strips.
            for (size_t i = 0; i < d.vertices.size(); i += 6) {
                colors.push_back(d.vertices[i].color);
            }
        }
        return colors;
    }
    std::vector<uint32_t> MainColors() const { return DrawnColors(device_->GetBackBuffer()); }
};

TEST_F(DrawListTest, LowerPriorityFirstAndEqualPrioritiesInQueueOrder) {
    QuadItem a(0, 0, 1, 1, 1), b(0, 0, 1, 1, 2), c(0, 0, 1, 1, 3), d(0, 0, 1, 1, 4);
    a.priority = 5;
    b.priority = -1;
    c.priority = 5;
    d.priority = 0;
    for (QuadItem* item : {&a, &b, &c, &d}) {
        item->Queue();
    }
    // The second view shows that the sorted order holds for each view and not just for the first
    // one drawn.
    ASSERT_TRUE(graphics_->GetViewManager()->AddSubView("Sub", 8, 8));
    Render();
    // Sorted priorities are -1 (b), 0 (d), 5 (a) and 5 (c). The tie between a and c is settled by
    // a being queued first, which gives colours 2, 4, 1, 3.
    std::vector<uint32_t> expected = {2, 4, 1, 3};
    EXPECT_EQ(MainColors(), expected);
    Tolm::SubView* sub = graphics_->GetViewManager()->FindSubView("Sub");
    EXPECT_EQ(DrawnColors(sub->GetRenderTexture()->GetHandle()), expected);
}

TEST_F(DrawListTest, ManyPrioritiesOfEverySizeSortStably) {
    std::vector<std::unique_ptr<QuadItem>> items;
    std::vector<std::pair<int, uint32_t>> expected;
    // The values mix signs with sizes on both sides of the one- and two-byte limits, up to both
    // ends of int, so a sort that looks at part of the number or ignores its sign fails. The
    // lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    const int kPriorities[] = {0, -1, 1, 255, 256, -256, 65536, -65537, 2147483647, -2147483647 - 1, 7, 7};
    for (uint32_t i = 0; i < 600; ++i) {
        // 7 and 12 share no factor, so each run of 12 items visits all the table's entries in
        // scattered order: i = 0, 1, 2 picks entries 0, 7, 2. Over 600 items each entry comes up
        // 50 times, which gives plenty of ties.
        int priority = kPriorities[(i * 7) % 12];
        items.push_back(std::make_unique<QuadItem>(0, 0, 1, 1, i));
        items.back()->priority = priority;
        items.back()->Queue();
        expected.emplace_back(priority, i);
    }
    // The reference compares priorities alone. The pairs were added in queue order, so a stable
    // sort leaves equal priorities in that order.
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
    Render();
    std::vector<uint32_t> drawn = MainColors();
    // A fatal check, because the loop below indexes expected by the positions in drawn.
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i], expected[i].second) << i;
    }
}

TEST_F(DrawListTest, ViewMasksChooseTheViews) {
    ASSERT_TRUE(graphics_->GetViewManager()->AddSubView("Sub", 8, 8));
    QuadItem mainOnly(0, 0, 1, 1, 1), subOnly(0, 0, 1, 1, 2), both(0, 0, 1, 1, 3), none(0, 0, 1, 1, 4);
    // Bit 1 selects the main view and bit 2 the sub view, so 3 reaches both and 0 is drawn
    // nowhere.
    mainOnly.viewMask = 1;
    subOnly.viewMask = 2;
    both.viewMask = 3;
    none.viewMask = 0;
    for (QuadItem* item : {&mainOnly, &subOnly, &both, &none}) {
        item->Queue();
    }
    Render();
    EXPECT_EQ(MainColors(), (std::vector<uint32_t>{1, 3}));
    Tolm::SubView* sub = graphics_->GetViewManager()->FindSubView("Sub");
    EXPECT_EQ(DrawnColors(sub->GetRenderTexture()->GetHandle()), (std::vector<uint32_t>{2, 3}));
}

TEST_F(DrawListTest, LightPhaseDrawsIntoTheLightTextureOnly) {
    QuadItem light(0, 0, 1, 1, 7);
    light.phase = Tolm::kPhaseLight;
    QuadItem color(0, 0, 1, 1, 8);
    light.Queue();
    color.Queue();
    Render();
    Tolm::MainView* view = graphics_->GetViewManager()->GetMainView();
    EXPECT_EQ(DrawnColors(view->GetLightTexture()->GetHandle()), std::vector<uint32_t>{7});
    EXPECT_EQ(MainColors(), std::vector<uint32_t>{8});
}

TEST_F(DrawListTest, OnlyCullingModifiersAskTheVisibilityTest) {
    Tolm::MainView* view = graphics_->GetViewManager()->GetMainView();
    view->SetViewRect(Tolm::Rect{0, 0, 100, 100});
    // Against the view rectangle 0 to 100, the quad at 10 to 20 overlaps and the two at 500 to 510
    // do not. The third keeps the identity modifier from QuadItem's constructor.
    QuadItem inside(10, 10, 20, 20, 1), outside(500, 500, 510, 510, 2), screen(500, 500, 510, 510, 3);
    inside.modifier = Tolm::GetNormalModifier();
    outside.modifier = Tolm::GetNormalModifier();
    // Identity: never tested, drawn even far outside.
    for (QuadItem* item : {&inside, &outside, &screen}) {
        item->Queue();
    }
    Render();
    EXPECT_EQ(MainColors(), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(screen.visibilityTests, 0);
    // The count proves that the item was dropped by its own IsVisible answer, asked once for the
    // single view in this test.
    EXPECT_EQ(outside.visibilityTests, 1);
}

TEST_F(DrawListTest, DestroyedItemIsTakenOutOfBothLayersEveryTime) {
    QuadItem keep(0, 0, 1, 1, 1);
    auto doomed = std::make_unique<QuadItem>(0, 0, 1, 1, 2);
    // Two entries in one layer and, after the phase change, one in the other. Removal that trusts
    // the item's current phase, or stops at the first match, would leave a dangling pointer
    // behind.
    doomed->Queue();
    doomed->Queue();
    keep.Queue();
    doomed->phase = Tolm::kPhaseLight;  // moved to the other layer after queueing
    doomed->Queue();
    doomed.reset();
    for (int layer = 0; layer < 2; ++layer) {
        for (Tolm::DrawItem* item : graphics_->GetDrawList()->GetLayer(layer)) {
            EXPECT_EQ(item, &keep);
        }
    }
    Render();  // the sanitizer build catches any read of the freed item
    EXPECT_EQ(MainColors(), std::vector<uint32_t>{1});
}

TEST_F(DrawListTest, ItemQueuedTwiceIsDrawnTwiceAndNotAgainNextFrame) {
    QuadItem item(0, 0, 1, 1, 5);
    item.Queue();
    item.Queue();
    Render();
    EXPECT_EQ(item.draws, 2);
    // Nothing is queued between the two frames, so the count stays at 2 only if the first Render
    // emptied the list.
    Render();
    EXPECT_EQ(item.draws, 2);
}

TEST_F(DrawListTest, SharedStatesBecomeOneDrawCallAndEachChangeOneMore) {
    std::vector<std::unique_ptr<QuadItem>> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(std::make_unique<QuadItem>(0, 0, 1, 1, static_cast<uint32_t>(i)));
        // Ten runs of ten items, the preset changing between runs.
        items.back()->blendMode = (i / 10) % 2 == 0 ? Tolm::kBlendAlpha : Tolm::kBlendAdd;
        items.back()->Queue();
    }
    device_->TakeDrawCallCount();
    Render();
    EXPECT_EQ(DrawnColors(device_->GetBackBuffer()).size(), 100u);
    // Only draws into the back buffer are counted, so passes into other targets cannot change the
    // result.
    size_t mainDraws = 0;
    for (const auto& d : recording_->draws) {
        mainDraws += d.target == device_->GetBackBuffer() ? 1 : 0;
    }
    // Items 0 to 9 share alpha, 10 to 19 share add, and so on. Ten runs give ten draws of ten
    // quads, although only two presets are in use.
    EXPECT_EQ(mainDraws, 10u);
    // Order kept across the batches.
    std::vector<uint32_t> colors = MainColors();
    for (size_t i = 0; i < colors.size(); ++i) {
        EXPECT_EQ(colors[i], i);
    }
}

TEST_F(DrawListTest, StripsAndLineStripsAreUnrolledInOrder) {
    Tolm::DrawVertex v[5];
    for (int i = 0; i < 5; ++i) {
        v[i].color = static_cast<uint32_t>(i);
    }
    device_->DrawStrip(v, 5);
    device_->DrawLineStrip(v, 3);
    device_->DrawStrip(v, 2);  // too few: nothing
    // Drawing goes straight to the device here with no frame around it, so pending vertices must
    // be flushed before the recording is read.
    device_->Flush();
    // Triangles and lines cannot share a draw call, hence one record for each kind.
    ASSERT_EQ(recording_->draws.size(), 2u);
    std::vector<uint32_t> tri, line;
    for (const auto& x : recording_->draws[0].vertices) {
        tri.push_back(x.color);
    }
    for (const auto& x : recording_->draws[1].vertices) {
        line.push_back(x.color);
    }
    // Five strip vertices make three triangles: 0 1 2, then 2 1 3, then 2 3 4. The middle one
    // swaps its first two vertices so that all three keep the same winding.
    EXPECT_EQ(tri, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3, 2, 3, 4}));
    EXPECT_EQ(line, (std::vector<uint32_t>{0, 1, 1, 2}));
}

TEST_F(DrawListTest, ModifierTransformsReachTheDevice) {
    Tolm::MainView* view = graphics_->GetViewManager()->GetMainView();
    // The camera moves world point (100, 50) to (0, 0), the top-left of the view.
    view->SetCamera(Tolm::Matrix::Translation(-100.0f, -50.0f));
    // The normal modifier has the item tested for visibility, so the rectangle must contain the
    // quad or there would be no draw to inspect.
    view->SetViewRect(Tolm::Rect{0, 0, 2000, 2000});
    QuadItem world(100, 50, 101, 51, 1);
    world.modifier = Tolm::GetNormalModifier();
    world.Queue();
    Render();
    ASSERT_FALSE(recording_->draws.empty());
    const auto& d = recording_->draws.back();
    Tolm::Matrix4 m;
    std::copy(d.transform, d.transform + 16, &m.m[0][0]);
    float x = 0;
    float y = 0;
    m.TransformPoint(100.0f, 50.0f, &x, &y);  // the camera puts it at the top-left corner
    // In clip space x runs from -1 at the left and y is 1 at the top, so the top-left corner is
    // (-1, 1).
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
}

TEST_F(DrawListTest, UntexturedItemAfterATexturedOneDrawsWithNoTexture) {
    // Declared before the items, so it outlives the raw pointer that the textured one holds.
    Tolm::RenderTexture texture;
    ASSERT_TRUE(texture.Init(4, 4));
    QuadItem textured(0, 0, 1, 1, 1, &texture), plain(0, 0, 1, 1, 2);
    textured.Queue();
    plain.Queue();
    Render();
    // A change of texture ends the batch. The plain item hands null to SetTexture in Prepare, and
    // that must replace the texture left by the item before it.
    ASSERT_EQ(recording_->draws.size(), 2u);
    EXPECT_EQ(recording_->draws[0].texture, texture.GetHandle());
    EXPECT_EQ(recording_->draws[1].texture, nullptr);
}

}  // namespace

// The sprite-frame shape: one child per bone with a collide entry, following the bones.
#include "framework/collide/CollideShapeFrame.h"

#include <gtest/gtest.h>

#include "framework/collide/CollideManager.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideTestShapes.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameTestSupport.h"

// Probes of radius 1 are sent to places where a bone does or does not carry a shape, then the
// whole frame is moved and probed again. The inner block ends before DestroyCollideManager, so
// object and the probes are gone while the manager still exists.
TEST(CollideShapeFrame, ChildrenFollowTheBonesAndReportTheirIndex) {
    auto file = sftest::FileFromText(
        "<Bone><Bone Name=\"Hull\" Pos=\"100,0\" /><Bone Name=\"Gun\" Pos=\"0,50\" />"
        "<Bone Name=\"Tail\" Pos=\"-100,0\" /></Bone>"
        "<Collide><Rect Bone=\"Hull\" Rect=\"-5,-5,5,5\" /><Point Bone=\"Gun\" Radius=\"3\" />"
        "<Empty Bone=\"Tail\" /></Collide>");
    SpriteFrame sf;
    sf.Init(file.get());
    sf.Update();

    CreateCollideManager();
    {
        auto* shape = new CollideShapeFrame(&sf);
        shape->Build();
        ASSERT_EQ(shape->GetChildCount(), 2);  // the Empty bone has none
        CollideObject object;
        object.SetShape(shape, kCollideGroupUnitPart);

        struct Case {
            float x, y;
            bool hit;
            int child;  // bone index
        };
        // Hull's square spans 95 to 105 in x and Gun's circle has radius 3 around (0,50), so a
        // probe at the origin reaches neither. Tail's place is a miss because its entry is Empty.
        // The -1 is not compared on a miss.
        const Case cases[] = {{100, 0, true, 0}, {0, 50, true, 1}, {-100, 0, false, -1}, {0, 0, false, -1}};
        for (const Case& c : cases) {
            std::unique_ptr<CollideShape> probeShape(collidetest::Circle(1, c.x, c.y));
            CollideHandle probe;
            probe.SetShape(probeShape.get());
            CollideResult result;
            GetCollideManager()->Query(&result, probe);
            ASSERT_EQ(!result.hits.empty(), c.hit) << c.x << "," << c.y;
            if (c.hit) {
                EXPECT_EQ(result.hits[0].child, c.child);
            }
        }

        // Moving the sprite frame moves the children at the next transform.
        Tolm::Matrix root = Tolm::Matrix::Translation(0, 1000);
        // Hull's (100,0) moved by (0,1000) gives (100,1000), where the next probe stands.
        // SetTransform gets null, so the new place can come only from sf, and the shape then
        // reports root as its own matrix.
        sf.Update(&root);
        object.SetTransform(nullptr);
        std::unique_ptr<CollideShape> probeShape(collidetest::Circle(1, 100, 1000));
        CollideHandle probe;
        probe.SetShape(probeShape.get());
        CollideResult result;
        GetCollideManager()->Query(&result, probe);
        ASSERT_EQ(result.hits.size(), 1u);
        EXPECT_EQ(result.hits[0].child, 0);
        EXPECT_EQ(shape->GetTransform(), root);
    }
    DestroyCollideManager();
}

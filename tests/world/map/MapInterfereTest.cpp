// Grounds and map objects as struck receivers: their interference keys, the reaction as the detail, stains.
#include <gtest/gtest.h>

#include "framework/collide/CollideHandle.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/effect/EffectManager.h"
#include "framework/interfere/InterfereManager.h"
#include "tests/world/map/MapTestSupport.h"
#include "world/map/MapGround.h"
#include "world/map/MapObject.h"

namespace {

// The first hit of a small probe at (x, y).
CollideHit HitAt(float x, float y) {
    CollideShapePoint shape(1.0f);
    CollideHandle probe;
    probe.SetShape(&shape);
    // All flags, so the probe is not limited to contacts.
    probe.SetFlags(kCollideAllFlags);
    Tolm::Matrix at = Tolm::Matrix::Translation(x, y);
    probe.SetTransform(&at);
    CollideResult result;
    probe.Query(&result);
    // A miss gives a default hit, so callers check the tag's kind before they rely on its owner.
    return result.hits.empty() ? CollideHit() : result.hits[0];
}

// One strike takes three steps: the probe finds the receiver's tag, Damage turns the pierce into a
// reaction, and Hit uses tag and reaction together to choose what is shown.
TEST(MapInterfere, HitsFindTheStruckGroundOrObjectAndItsReactionPicksTheRow) {
    maptest::Stage stage(
        "<Ground><Floor Sprite=\"Block\" Pos=\"0,400\" Num=\"1,1\" Interfere=\"Rock\" /></Ground>"
        "<Object><Crate Sprite=\"Crate\" Interfere=\"Wood\" Defense=\"1\" Life=\"9\"><P Pos=\"100,300\" /></Crate>"
        "</Object>");
    EffectManager effects;
    // The manager keeps company with effects by pointer, so effects is declared first and
    // destroyed after it.
    InterfereManager interfere(&effects);
    ASSERT_TRUE(interfere.Load("Interfere.xml"));
    Map::RegisterReceivers(interfere);
    MapGround& floor = *stage.map->GetGrounds()[0];
    MapObject& crate = *stage.map->GetObjects()[0];

    struct Case {
        float pierce;
        const char* reaction;
        size_t stains;  // on the crate after the hit
    };
    // Against a defence of 1, an equal pierce guards, a lower one rejects and a higher one gives
    // the empty key. Only the guard leaves a stain, and the crate is shared by all rows, so the
    // counts are running totals: 1, 1, 1, 2.
    const Case cases[] = {{1.0f, "Guard", 1}, {0.0f, "Reject", 1}, {2.0f, "", 1}, {1.0f, "Guard", 2}};
    for (const Case& c : cases) {
        // The four hits cost 0.5, 0.1, 1 and 0.5 of the 9 life. The crate must not crash, since a
        // crash switches its collider off and the next probe would miss it.
        CollideHit hit = HitAt(100, 292);
        ASSERT_EQ(hit.tag.kind, kCollideTagMapObject);
        ASSERT_EQ(hit.tag.owner, &crate);
        Tolm::NameKey reaction = crate.Damage(1.0f, c.pierce, 0.0f, 0.0f);
        EXPECT_EQ(reaction, Tolm::NameKey(c.reaction));
        InterfereResult result = interfere.Hit(hit, "Shot", reaction);
        EXPECT_TRUE(result.hit);
        EXPECT_EQ(result.receiver, Tolm::NameKey("Wood"));
        EXPECT_EQ(crate.StainCount(), c.stains) << c.reaction;
    }

    CollideHit hit = HitAt(16, 416);
    ASSERT_EQ(hit.tag.kind, kCollideTagGround);
    // A ground takes no damage and so has no reaction; the empty key stands in its place.
    InterfereResult result = interfere.Hit(hit, "Shot", Tolm::NameKey());
    EXPECT_EQ(result.receiver, Tolm::NameKey("Rock"));
    EXPECT_EQ(floor.StainCount(), 1u);
    // Grounds keep their stains where they were made, frame after frame.
    for (int frame = 0; frame < 3; ++frame) {
        stage.map->Update();
    }
    EXPECT_EQ(floor.StainCount(), 1u);
    // The effects are cleared while the map they were made on still exists.
    effects.Clear();
}

}  // namespace

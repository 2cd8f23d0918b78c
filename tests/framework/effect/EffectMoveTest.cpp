// Movers and force fields: placement, motion per frame, key values, pushes; and a seeded trace that repeats.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "engine/math/Angle.h"
#include "framework/effect/EffectMove.h"
#include "framework/effect/EffectTestSupport.h"
#include "framework/effect/ForceField.h"

using effecttest::ParseEffect;

namespace {

// Tolerance for results that pass through sine, cosine and degree conversion, which do not land
// exactly on round numbers.
constexpr float kNear = 1e-4f;

// A mover of the file's first emitter, on a particle of a plain definition, each in slot memory
// as an instance places them.
struct Mover {
    // The order matters. The mover kind comes from the parsed emitter and decides both slot sizes,
    // and the particle must exist before the mover, which is built with a pointer to it.
    explicit Mover(const std::string& appear) : file(ParseEffect("<Appear>" + appear + "</Appear>")) {
        const int kind = file->GetAppear(0).moveKind;
        particleBytes = EffectParticle::SlotSize(&def, kind);
        particle = new (pool.Allocate(particleBytes)) EffectParticle(nullptr, &def, particleBytes);
        // The size is rounded up to a multiple of kLine and kept, because Free has to be given the
        // same byte count as Allocate.
        moveBytes = EffectParticlePool::RoundUp(EffectMoveSize(kind), EffectParticlePool::kLine);
        moveSlot = pool.Allocate(moveBytes);
        move = MakeEffectMoveAt(moveSlot, kind, particle);
    }
    // The mover goes first because it points at the particle. Placement new needs the destructor
    // call and the release as two steps. The pool is a member, so it is still alive while this
    // body runs.
    ~Mover() {
        std::destroy_at(move);
        pool.Free(moveSlot, moveBytes);
        std::destroy_at(particle);
        pool.Free(particle, particleBytes);
    }
    // A copy would hold the same slots, and both destructors would then free them.
    Mover(const Mover&) = delete;
    Mover& operator=(const Mover&) = delete;
    void Init(const Tolm::Matrix& e) {
        // The matrix is stored in the fixture because the mover is handed its address. A later
        // write to this member is what the mover sees on its next Update.
        effect = e;
        move->Init(manager, &effect, file->GetAppear(0));
    }
    Tolm::Vec2 At() const { return move->GetMatrix().GetTranslation(); }

    std::unique_ptr<EffectFile> file;
    ParticleDef def;
    EffectManager manager;
    EffectParticlePool pool;
    EffectParticle* particle = nullptr;
    size_t particleBytes = 0;
    void* moveSlot = nullptr;
    size_t moveBytes = 0;
    EffectMove* move = nullptr;
    Tolm::Matrix effect;
};

// The translation is set after the rotation and is not itself turned. Turned(90, 100, 0) therefore
// sends (5, 0) to (100, 5).
Tolm::Matrix Turned(float degrees, float x, float y) {
    Tolm::Matrix m = Tolm::Matrix::Rotation(degrees * Tolm::kDegreeToRadian);
    m.SetTranslation(x, y);
    return m;
}

}  // namespace

TEST(EffectMoveTest, VelocityTable) {
    struct Case {
        const char* mover;
        Tolm::Matrix effect;
        int updates;
        Tolm::Vec2 position;
        Tolm::Vec2 velocity;
    };
    // Direction 0 runs along +y and 90 degrees along -x. In the first row, speed 2 over three
    // updates takes y from 50 to 56. In the second, the quarter turn makes (0, 2) into (-2, 0), so
    // x goes from 100 to 98.
    const Case cases[] = {
        // Fix ignores the effect's turn; Rel turns the velocity with it.
        {R"(<Velocity Speed="2,0" VelDir="Fix"/>)", Turned(90, 100, 50), 3, {100, 56}, {0, 2}},
        {R"(<Velocity Speed="2,0"/>)", Turned(90, 100, 50), 1, {98, 50}, {-2, 0}},
        // Gravity before the move, drag after it.
        {R"(<Velocity Gravity="0.5" Decel="0.9" VelDir="Fix"/>)", Tolm::Matrix(), 1, {0, 0.5f}, {0, 0.45f}},
        {R"(<Velocity Gravity="0.5" Decel="0.9" VelDir="Fix"/>)", Tolm::Matrix(), 2, {0, 1.45f}, {0, 0.855f}},
        // Start offset, and a start distance along the direction, placed by the effect.
        {R"(<Velocity Pos="3,4"/>)", Tolm::Matrix::Translation(10, 0), 0, {13, 4}, {0, 0}},
        {R"(<Velocity Dir="90,0" Dist="10,0" Speed="1,0"/>)", Tolm::Matrix(), 0, {-10, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mover);
        Mover m(std::string("<A>") + c.mover + "</A>");
        m.Init(c.effect);
        // Rows with 0 updates check what Init alone places. For the second gravity row, the speed
        // enters frame two at 0.45, rises to 0.95, moves y from 0.5 to 1.45 and is then damped to
        // 0.855.
        for (int u = 0; u < c.updates; ++u) {
            m.move->Update(m.manager);
        }
        // The cast is unchecked. It holds because each row builds a Velocity mover, so a row with
        // another kind would need its own test.
        auto* v = static_cast<EffectMoveVelocity*>(m.move);
        EXPECT_NEAR(v->GetPosition().x, c.position.x, kNear);
        EXPECT_NEAR(v->GetPosition().y, c.position.y, kNear);
        EXPECT_NEAR(v->GetVelocity().x, c.velocity.x, kNear);
        EXPECT_NEAR(v->GetVelocity().y, c.velocity.y, kNear);
    }
}

TEST(EffectMoveTest, VelocityKeysAccelerateAndSetSpeed) {
    Mover m(R"(<A><Velocity Speed="3,0" Dir="90,0" VelDir="Fix"/></A>)");
    m.Init(Tolm::Matrix());
    // The speed key keeps the direction and replaces the length: (-3, 0) becomes (-2, 0). The
    // second argument, 5, leaves no mark on the velocity.
    m.move->SetKeyValue(EFFECT_TIME_KEY_SPEED, 2, 5);
    auto* v = static_cast<EffectMoveVelocity*>(m.move);
    EXPECT_NEAR(v->GetVelocity().x, -2, kNear);
    EXPECT_NEAR(v->GetVelocity().y, 0, kNear);
    m.move->SetKeyValue(EFFECT_TIME_KEY_VELOCITY, 0, 1);
    EXPECT_NEAR(v->GetVelocity().y, 1, kNear);
    // A vector of length zero has no direction, so the result is zero and not the NaN that
    // dividing by its length would give.
    EXPECT_EQ(ScaledUnit({0, 0}, 4, 4), (Tolm::Vec2{0, 0}));
}

TEST(EffectMoveTest, FollowRidesOnTheEffectAndDefaultStays) {
    Mover follow(R"(<A DirType="ROT"><Follow Pos="5,0"/></A>)");
    Mover still(R"(<A/>)");
    follow.Init(Tolm::Matrix::Translation(10, 10));
    still.Init(Tolm::Matrix::Translation(10, 10));
    EXPECT_EQ(follow.At(), (Tolm::Vec2{15, 10}));
    // Init is not called again. Both movers hold the address of their fixture's matrix, so this
    // write alone moves the effect under them, and Update shows which one follows.
    follow.effect = Turned(90, 100, 0);
    still.effect = Turned(90, 100, 0);
    follow.move->Update(follow.manager);
    still.move->Update(still.manager);
    EXPECT_NEAR(follow.At().x, 100, kNear);  // (5, 0) turned by 90 degrees is (0, 5)
    EXPECT_NEAR(follow.At().y, 5, kNear);
    EXPECT_EQ(still.At(), (Tolm::Vec2{10, 10}));
    // A position key acts at once, without an Update, and shifts the particle from where it
    // stands: (10, 10) plus (1, 2).
    still.move->SetKeyValue(EFFECT_TIME_KEY_POS, 1, 2);
    EXPECT_EQ(still.At(), (Tolm::Vec2{11, 12}));
}

TEST(EffectMoveTest, CircularTable) {
    struct Case {
        const char* appear;
        int updates;
        Tolm::Vec2 position;  // relative to the effect at (50, 50)
    };
    // Angle 0 lies at (0, -10) and 90 degrees at (10, 0), so growing angles run from -y towards
    // +x. AxisScale stretches that second point to (20, 0), while AxisAngle turns it by 90 degrees
    // to (0, 10).
    const Case cases[] = {
        {R"(<A><Circular Dist="10,0"/></A>)", 0, {0, -10}},
        {R"(<A><Circular Dist="10,0" AngleSpeed="90,0"/></A>)", 1, {10, 0}},
        {R"(<A><Circular Dist="10,0" AngleSpeed="90,0"/></A>)", 2, {0, 10}},
        {R"(<A><Circular Dist="10,0" Angle="90,0" AxisScale="2,1"/></A>)", 0, {20, 0}},
        {R"(<A DirType="FIX"><Circular Dist="10,0" Angle="90,0" AxisAngle="90,0"/></A>)", 0, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appear);
        Mover m(c.appear);
        // The effect stands away from the origin so that the orbit is seen to be carried along.
        // The 50 is taken off again before comparing.
        m.Init(Tolm::Matrix::Translation(50, 50));
        for (int u = 0; u < c.updates; ++u) {
            m.move->Update(m.manager);
        }
        EXPECT_NEAR(m.At().x - 50, c.position.x, kNear);
        EXPECT_NEAR(m.At().y - 50, c.position.y, kNear);
    }
}

TEST(EffectMoveTest, CircularCenterFacesAwayFromTheCentre) {
    Mover m(R"(<A DirType="CENTER"><Circular Dist="10,0" Angle="90,0"/></A>)");
    m.Init(Tolm::Matrix::Translation(50, 50));
    // At (60, 50): its local +y runs away from the centre, along +x.
    const Tolm::Matrix& matrix = m.move->GetMatrix();
    // These two elements are where local +y ends up, so (1, 0) means a unit vector along +x.
    EXPECT_NEAR(matrix.m10, 1, kNear);
    EXPECT_NEAR(matrix.m11, 0, kNear);
}

TEST(EffectMoveTest, KeyScaleActsFirst) {
    Mover m(R"(<A><Follow/></A>)");
    m.Init(Tolm::Matrix::Translation(10, 0));
    m.move->SetKeyValue(EFFECT_TIME_KEY_SCALE, 2, 3);
    m.move->Update(m.manager);
    // The point (1, 1) is scaled to (2, 3) and then moved by 10 to (12, 3). With the move first, x
    // would come out as 22.
    Tolm::Vec2 p = m.move->GetMatrix().TransformPoint({1, 1});
    EXPECT_NEAR(p.x, 12, kNear);
    EXPECT_NEAR(p.y, 3, kNear);
}

TEST(EffectMoveTest, ForceFieldTable) {
    struct Case {
        const char* name;
        float spread;  // degrees
        Tolm::Matrix matrix;
        float angle;  // degrees, of the probe seen from the field
        float distance;
        float push;  // magnitude, away from the field
    };
    // The push is full up to Decay and falls in a straight line to 0 at Range: at 60 it is (100 -
    // 60) / (100 - 20) = 0.5, and at 50 it is 0.625. Scaling by 2 doubles both limits, so 150
    // gives (200 - 150) / (200 - 40) = 0.3125.
    const Case cases[] = {
        {"inside Decay", 0, Tolm::Matrix(), 0, 10, 1},
        {"half way to Range", 0, Tolm::Matrix(), 0, 60, 0.5f},
        {"at Range", 0, Tolm::Matrix(), 0, 100, 0},
        {"beyond Range", 0, Tolm::Matrix(), 0, 150, 0},
        {"in the sector", 30, Tolm::Matrix(), 20, 50, 0.625f},
        {"in the sector, other side", 30, Tolm::Matrix(), -20, 50, 0.625f},
        {"outside the sector", 30, Tolm::Matrix(), 40, 50, 0},
        {"outside, other side", 30, Tolm::Matrix(), -40, 50, 0},
        // A turned field keeps its size; its sector turns with it.
        {"turned 90", 30, Tolm::Matrix::Rotation(90 * Tolm::kDegreeToRadian), 90, 50, 0.625f},
        {"turned 90, old axis", 30, Tolm::Matrix::Rotation(90 * Tolm::kDegreeToRadian), 0, 50, 0},
        {"scaled 2", 0, Tolm::Matrix::Scaling(2, 2), 0, 150, 0.3125f},
    };
    EffectForceDef def;
    // With a power of 1 the expected push equals the fall-off factor itself. The definition is
    // shared by the rows, and the loop changes just its sector.
    def.power = 1;
    def.range = 100;
    def.decay = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        def.dir = c.spread * Tolm::kDegreeToRadian;
        ForceField field;
        field.Set(def, c.matrix);
        float a = c.angle * Tolm::kDegreeToRadian;
        // Uses the same convention as the movers, with angle 0 along +y and 90 degrees along -x.
        // The fields sit at the origin, so direction times distance is the probe's position.
        Tolm::Vec2 dir{-Tolm::Sin(a), Tolm::Cos(a)};
        Tolm::Vec2 f = field.Force(dir.x * c.distance, dir.y * c.distance);
        EXPECT_NEAR(f.x, dir.x * c.push, kNear);
        EXPECT_NEAR(f.y, dir.y * c.push, kNear);
    }
}

#if defined(__SSE2__)
// The paired push the spark walk asks is Force's, bit for bit: beyond the range (+0, +0), on its edge,
// inside Decay, at the field itself, outside a sector, on a field without fall, and for a NaN point.
TEST(EffectMoveTest, ForcePairMatchesForceBitForBit) {
    struct Field {
        const char* name;
        float range;
        float decay;
        float spread;  // degrees
    };
    // In flat and in the last field Range equals Decay, so the stretch over which the push falls
    // has no width and a division by it would be by zero.
    const Field fields[] = {
        {"pull", 400, 50, 0}, {"flat", 120, 120, 0}, {"sector", 150, 40, 45}, {"no range", 0, 0, 0}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Several points sit close to the range of 400: (282, 283) is about 399.5 away and just
    // inside, while (283, 283) is about 400.2 away and just outside.
    const Tolm::Vec2 points[] = {{0, 0},    {400, 0},   {0, -400},  {400.001f, 0}, {50, 0},    {0, 50},
                                 {-30, 40}, {282, 283}, {283, 283}, {1000, -3},    {-7, 0.5f}, {0.1f, 0},
                                 {-120, 0}, {0, 120},   {100, 100}, {-100, -100},  {nan, 0},   {0, nan}};
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        EffectForceDef def;
        def.power = -0.05f;
        def.range = f.range;
        def.decay = f.decay;
        def.dir = f.spread * Tolm::kDegreeToRadian;
        for (const Tolm::Matrix& m : {Tolm::Matrix::Translation(2048, 300), Tolm::Matrix::Rotation(1.0f)}) {
            ForceField field;
            field.Set(def, m);
            for (const Tolm::Vec2 d : points) {
                // Both versions get this one rounded sum, so the addition cannot cause a
                // difference between them.
                const Tolm::Vec2 at = field.GetPosition() + d;
                const Tolm::Vec2 want = field.Force(at.x, at.y);
                float got[4];
                // The point goes into the two low lanes and the upper two are zero. The results
                // are read back from the same low lanes, with an unaligned store because a plain
                // float array promises no 16-byte alignment.
                _mm_storeu_ps(got, field.ForcePair(_mm_setr_ps(at.x, at.y, 0.0f, 0.0f)));
                // Comparing bytes tells +0 from -0 and lets equal NaN patterns match, which a
                // float comparison would get wrong in both cases.
                EXPECT_EQ(std::memcmp(&want.x, &got[0], sizeof(float)), 0) << d.x << "," << d.y << ": " << got[0];
                EXPECT_EQ(std::memcmp(&want.y, &got[1], sizeof(float)), 0) << d.x << "," << d.y << ": " << got[1];
            }
        }
    }
}
#endif

TEST(EffectMoveTest, ManagerSumsLiveFieldsAndPushesVelocityParticles) {
    auto file =
        ParseEffect(R"(<Particle><Force Name="F" Power="-1" Range="1000" Decay="1000"/><Dummy Name="P"/></Particle>
<Appear><A Particle="F"/><A Particle="P"><Velocity Pos="0,100" Force="1" VelDir="Fix"/></A></Appear>)");
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(file.get(), Tolm::Matrix()));
    // One update is enough for both effects checked below: the field is registered, and the
    // particle at (0, 100) has already been pushed by it.
    manager.Update();
    EXPECT_EQ(manager.ForceFieldCount(), 1u);
    Tolm::Vec2 pull = manager.ForceAt(0, 100);
    EXPECT_NEAR(pull.y, -1, kNear);
    // Particles are indexed in the order of the emitters here, so 0 is the force F and 1 is the
    // moving P.
    auto* v = static_cast<EffectMoveVelocity*>(e->GetParticle(1)->GetMove());
    EXPECT_NEAR(v->GetVelocity().y, -1, kNear);  // pulled toward the field
    ForceField* dead = manager.AddForceField();
    EffectForceDef def;
    def.power = 5;
    def.range = 1000;
    dead->Set(def, Tolm::Matrix());
    // Marked dead, the field must drop out of the sum although the manager still holds it.
    // Counted, its push of 5 would turn the -1 into 4.
    dead->SetDead();
    EXPECT_NEAR(manager.ForceAt(0, 100).y, -1, kNear);
    e->Kill();
    // Two updates run before the count is checked, and by then the killed effect's field and the
    // one marked dead are both gone.
    manager.Update();
    manager.Update();
    EXPECT_EQ(manager.ForceFieldCount(), 0u);
}

namespace {

// Positions of every particle of a seeded effect over 40 frames, folded into one hash.
uint64_t TraceHash(const EffectFile& file) {
    // A new manager for each call is what makes two runs comparable. Sharing one would carry its
    // state from the first trace into the second.
    EffectManager manager;
    Tolm::WeakHandle<EffectInstance> e(manager.Create(&file, Tolm::Matrix::Translation(320, 240)));
    uint64_t hash = 1469598103934665603ull;
    for (int u = 0; u < 40 && e; ++u) {
        manager.Update();
        for (size_t i = 0; i < e->ParticleCount(); ++i) {
            const Tolm::Matrix& m = e->GetParticle(i)->GetMatrix();
            // Besides the position, m00 goes in, so a change in turn or scale alters the hash even
            // when the particle's path stays the same.
            float values[3] = {m.m20, m.m21, m.m00};
            uint32_t bits[3];
            // The bits are copied unrounded, so the smallest change in a float changes the input,
            // and so does the sign of a zero.
            std::memcpy(bits, values, sizeof bits);
            for (uint32_t b : bits) {
                // The multiplication after each XOR makes the order of the values count. Overflow
                // simply wraps, as is defined for unsigned types.
                hash = (hash ^ b) * 1099511628211ull;
            }
        }
    }
    return hash;
}

}  // namespace

TEST(EffectMoveTest, SeededTraceRepeatsExactly) {
    // The emitters use Velocity, Circular and Follow movers with spreads on many values, so random
    // draws from the three kinds are interleaved. Adding, dropping or reordering a draw in one of
    // them shifts what the others get.
    const char* xml = R"(<Effect End="30"/><Particle><Dummy Name="P" End="20"/><Dummy Name="Q" End="25"/></Particle>
<Appear><A Particle="P" Num="3" Frame="0,30" Interval="2" DirType="FOLLOW">
  <Velocity PosRange="4,4" Dir="0,180" Speed="3,1" MoveRandom="0.5,0.5" RotSpeed="5,5" RotRandom="3" Gravity="0.1" Decel="0.98"/></A>
<A Particle="Q" Frame="0,30" Interval="3"><Circular Dist="20,5" AngleSpeed="6,2" AxisScale="1,0.5" AxisScaleRange="0.1,0.1"/></A>
<A Particle="Q" Frame="1,30" Interval="5"><Follow PosRange="10,10" MoveRandom="1,1" RotSpeed="2,2"/></A></Appear>)";
    auto file = ParseEffect(xml);
    uint64_t first = TraceHash(*file);
    // This catches state that leaks between runs. It would still pass after a change in the draws,
    // which the fixed value below is there to catch.
    EXPECT_EQ(TraceHash(*file), first);
    // The generator's default seeds and the draw order make this exact value.
    EXPECT_EQ(first, 0xd436397a843b91d7ull) << std::hex << first;
}

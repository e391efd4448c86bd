// The relief of a terrain: its heights and normals, ray casts against it, and walkers and bodies
// on its slopes.

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.hpp"

using namespace platform;

namespace {

constexpr float kPi = 3.14159265f;

// A field of `samples` x `samples` over `size` metres whose heights come from h(x, z).
template <class F> std::vector<float> heightsOf(int samples, float size, F h) {
    std::vector<float> out;
    for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i)
            out.push_back(h(size * static_cast<float>(i) / static_cast<float>(samples - 1),
                            size * static_cast<float>(j) / static_cast<float>(samples - 1)));
    return out;
}

TEST(HeightField, SamplesAndTheTrianglesBetweenThem) {
    // 3 x 3 samples over 2 x 2 metres: one raised sample in the middle.
    const HeightField f(3, 3, 2.0f, 2.0f, {0, 0, 0, 0, 4, 0, 0, 0, 0});
    struct Case {
        float x, z, height;
    };
    for (const Case& c : {Case{1, 1, 4}, Case{0, 0, 0}, Case{2, 2, 0}, Case{0.5f, 0.5f, 2}, Case{1.5f, 1.5f, 2},
                          Case{0.5f, 0.25f, 1}, Case{-5, 1, 0}, Case{1, 9, 0}})
        EXPECT_NEAR(f.heightAt(c.x, c.z), c.height, 1e-5f) << c.x << ", " << c.z;
    EXPECT_EQ(f.minHeight(), 0.0f);
    EXPECT_EQ(f.maxHeight(), 4.0f);
}

TEST(HeightField, NormalsPointUpOutOfTheSlope) {
    // A plane rising 1 in 2 along x: every normal is the plane's.
    const auto h = heightsOf(5, 8.0f, [](float x, float) { return x * 0.5f; });
    const HeightField f(5, 5, 8.0f, 8.0f, h);
    const glm::vec3 expected = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
    for (const glm::vec2 p : {glm::vec2(1, 1), glm::vec2(3.9f, 0.2f), glm::vec2(7, 6.5f)}) {
        const glm::vec3 n = f.normalAt(p.x, p.y);
        EXPECT_NEAR(n.x, expected.x, 1e-5f);
        EXPECT_NEAR(n.y, expected.y, 1e-5f);
        EXPECT_NEAR(n.z, expected.z, 1e-5f);
    }
}

TEST(HeightField, AKeptPatchGivesEverySurfaceToTheBit) {
    // One patch carried across cells and triangles; between two fields of the same heights (the
    // same rises) over different sizes, and two of the same size with other heights; and onto a
    // field rebuilt in the place of another: each answer is the one a fresh look gives.
    const HeightNoise noise{3, 6.0f, 20.0f, 3};
    const HeightField a = HeightField::fromNoise(17, 40.0f, 40.0f, noise);
    const HeightField b(17, 17, 80.0f, 40.0f, heightsOf(17, 40.0f, [&](float x, float z) { return a.heightAt(x, z); }));
    const HeightField c = HeightField::fromNoise(17, 40.0f, 40.0f, HeightNoise{4, 6.0f, 20.0f, 3});
    const HeightField copy = a; // the same heights: what is kept of one holds for the other
    // Flat stretches have rises of 0 and -0: their normals keep their signs.
    const HeightField flat(3, 3, 2.0f, 2.0f, {0, 0, 0, -0.0f, -0.0f, 0, 0, 0, 0});
    // A terrain rebuilt where the old relief stood, now higher, now with other hills.
    std::optional<HeightField> rebuilt;
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    HeightField::Patch patch;
    for (int step = 0; step < 400; ++step) {
        const float x = -3.0f + 0.23f * static_cast<float>(step), z = 20.0f + 9.0f * std::sin(0.05f * step);
        if (step % 50 == 0)
            rebuilt.emplace(HeightField::fromNoise(17, 40.0f, 40.0f, HeightNoise{step, 6.0f + step * 0.01f, 20.0f, 3}));
        const HeightField* r = &*rebuilt;
        // The same point twice, then elsewhere and back, and last the field rebuilt next.
        for (const HeightField* f : {r, r, &a, &a, &b, &flat, &a, &c, &a, &copy, &c, &c, r}) {
            const HeightField::Surface fresh = f->surfaceAt(x, z), kept = f->surfaceAt(x, z, patch);
            ASSERT_EQ(bits(kept.height), bits(fresh.height)) << x << ", " << z;
            for (int i = 0; i < 3; ++i) ASSERT_EQ(bits(kept.normal[i]), bits(fresh.normal[i])) << x << ", " << z;
            const float nx = x + 0.01f, nz = z - 0.01f; // most likely the same triangle
            const HeightField::Surface near = f->surfaceAt(nx, nz), nearKept = f->surfaceAt(nx, nz, patch);
            ASSERT_EQ(bits(nearKept.height), bits(near.height)) << nx << ", " << nz;
            for (int i = 0; i < 3; ++i) ASSERT_EQ(bits(nearKept.normal[i]), bits(near.normal[i])) << nx << ", " << nz;
        }
        if (step % 7 == 0) patch.forgetPoint();
    }
    EXPECT_NE(a.stamp(), c.stamp());
    EXPECT_EQ(a.stamp(), copy.stamp());
}

TEST(HeightField, NoiseIsRepeatableBySeedAndKeepsItsAmplitude) {
    const HeightNoise noise{7, 10.0f, 50.0f, 4};
    const HeightField a = HeightField::fromNoise(65, 200.0f, 200.0f, noise);
    const HeightField b = HeightField::fromNoise(65, 200.0f, 200.0f, noise);
    const HeightField c = HeightField::fromNoise(65, 200.0f, 200.0f, HeightNoise{8, 10.0f, 50.0f, 4});
    int differ = 0;
    for (int j = 0; j < 65; ++j)
        for (int i = 0; i < 65; ++i) {
            ASSERT_EQ(a.sample(i, j), b.sample(i, j));
            differ += a.sample(i, j) != c.sample(i, j);
        }
    EXPECT_GT(differ, 4000);
    EXPECT_LE(a.maxHeight(), 10.0f);
    EXPECT_GE(a.minHeight(), -10.0f);
    EXPECT_GT(a.maxHeight() - a.minHeight(), 5.0f); // hills, not a flat sheet
}

// Counts the hits its object's colliders begin.
class HitCounter : public LogicComponent {
    FS_COMPONENT(HitCounter)
  public:
    int hits = 0;
    void onHit(Collision&) override { ++hits; }
};
FS_ENGINE_COMPONENT(HitCounter)

class TerrainWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        auto s = std::make_unique<Scene>(engine, "Test", -1);
        scene = s.get();
        engine.setScene(std::move(s));
    }
    SceneObject* object(const std::string& name, glm::vec3 at) {
        auto o = std::make_shared<SceneObject>(name);
        o->setLocalPosition(at);
        return scene->addRoot(o);
    }
    // A 200 x 200 m terrain centred on the origin whose relief is h(x, z) in world metres.
    template <class F> Terrain* ground(F h, int samples = 101) {
        Terrain* t = object("Ground", glm::vec3(0.0f))->addComponent<Terrain>();
        t->size = {200.0f, 200.0f};
        t->resolution = samples;
        t->heights = heightsOf(samples, 200.0f, [&](float x, float z) { return h(x - 100.0f, z - 100.0f); });
        return t;
    }
    // A walker of the usual size standing at `at`, and its run of frames walking by `velocity`
    // under gravity, as a motor drives it.
    CharacterController* walker(glm::vec3 at) {
        SceneObject* o = object("Walker", at);
        auto* cc = o->addComponent<CharacterController>();
        cc->center = {0.0f, 1.0f, 0.0f};
        return cc;
    }
    void walk(CharacterController* cc, glm::vec3 velocity, int frames) {
        float fall = 0.0f;
        for (int i = 0; i < frames; ++i) {
            engine.step(1.0f / 60.0f);
            fall = cc->isGrounded() ? -1.0f : fall - 9.81f / 60.0f;
            cc->move((velocity + glm::vec3(0.0f, fall, 0.0f)) / 60.0f);
        }
    }
    Engine engine;
    Scene* scene = nullptr;
};

// A slope rising along +x at `degrees`, level along z.
auto slope(float degrees) {
    return [t = std::tan(degrees * kPi / 180.0f)](float x, float) { return std::max(x, 0.0f) * t; };
}

TEST_F(TerrainWorld, AFlatTerrainKeepsItsOldSurface) {
    Terrain* t = object("Flat", {5, 2, 0})->addComponent<Terrain>();
    t->height = 1.0f;
    EXPECT_EQ(t->relief(), nullptr);
    EXPECT_FLOAT_EQ(t->heightAt(10, 10), 3.0f);
    const auto hit = engine.physics().raycast(*scene, {5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->point.y, 3.0f);
}

TEST_F(TerrainWorld, RaysMeetTheReliefWhereItIs) {
    Terrain* t = ground([](float x, float z) { return 10.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f); });
    struct Case {
        glm::vec3 origin, direction;
    };
    for (const Case& c : {Case{{10, 50, -20}, {0, -1, 0}}, Case{{-60, 30, 0}, {1, -0.3f, 0.2f}},
                          Case{{0, 2, -90}, {0.05f, -0.01f, 1}}, Case{{70, 40, 70}, {-1, -1, -1}}}) {
        const glm::vec3 d = glm::normalize(c.direction);
        const auto hit = engine.physics().raycast(*scene, c.origin, d);
        ASSERT_TRUE(hit) << c.origin.x;
        EXPECT_EQ(hit->collider, t);
        EXPECT_NEAR(hit->point.y, t->heightAt(hit->point.x, hit->point.z), 1e-3f);
        EXPECT_GT(hit->normal.y, 0.0f);
        // Nothing of the surface lies above the ray before the hit.
        for (float s = 0.0f; s < hit->distance - 0.5f; s += 0.5f) {
            const glm::vec3 p = c.origin + d * s;
            EXPECT_GT(p.y, t->heightAt(p.x, p.z)) << s;
        }
    }
    // From below the surface, or pointing away from it, a ray meets nothing.
    EXPECT_FALSE(engine.physics().raycast(*scene, {10, -20, 10}, {0, -1, 0}));
    EXPECT_FALSE(engine.physics().raycast(*scene, {10, 15, 10}, glm::normalize(glm::vec3(0, 1, 0.1f))));
    // A ray short of the surface meets nothing either.
    EXPECT_FALSE(engine.physics().raycast(*scene, {10, 50, -20}, {0, -1, 0}, 5.0f));
}

TEST_F(TerrainWorld, AWalkerClimbsASlopeUpToItsLimitAndNoSteeper) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case& c : {Case{20, true}, Case{40, true}, Case{60, false}}) {
        SetUp();
        ground(slope(c.degrees));
        CharacterController* cc = walker({-5, 0, 0});
        walk(cc, {4, 0, 0}, 300); // 20 m of walking
        const glm::vec3 p = cc->object().position();
        if (c.climbs) {
            EXPECT_GT(p.x, 12.0f) << c.degrees;
            EXPECT_TRUE(cc->isGrounded()) << c.degrees;
        } else {
            EXPECT_LT(p.x, 1.0f) << c.degrees;
        }
        // Never inside the hill.
        EXPECT_GE(p.y + 1e-3f, std::max(p.x, 0.0f) * std::tan(c.degrees * kPi / 180.0f) - 0.5f) << c.degrees;
    }
}

TEST_F(TerrainWorld, AWalkerKeepsToAWalkableSlopeGoingDownAndSlidesOffASteepOne) {
    ground(slope(30));
    CharacterController* down = walker({30, std::tan(30 * kPi / 180) * 30, 0});
    walk(down, {0, 0, 0}, 10);
    ASSERT_TRUE(down->isGrounded());
    const float startX = down->object().position().x;
    int airborne = 0;
    for (int i = 0; i < 120; ++i) {
        walk(down, {-4, 0, 0}, 1);
        airborne += !down->isGrounded();
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_LT(down->object().position().x, startX - 7.0f);

    SetUp();
    ground(slope(65));
    const float x = 10.0f;
    CharacterController* slider = walker({x, std::tan(65 * kPi / 180) * x + 0.2f, 0});
    walk(slider, {0, 0, 0}, 240);
    EXPECT_LT(slider->object().position().x, x - 3.0f);
}

TEST_F(TerrainWorld, ABodyComesToRestOnTheRelief) {
    Terrain* t = ground([](float x, float z) { return 0.05f * (x * x + z * z) * 0.1f; });
    SceneObject* ball = object("Ball", {20, 30, 10});
    ball->addComponent<SphereCollider>()->radius = 0.5f;
    ball->addComponent<Rigidbody>();
    SceneObject* point = object("Point", {-30, 30, 5});
    point->addComponent<Rigidbody>();
    for (int i = 0; i < 400; ++i) engine.step(1.0f / 60.0f);
    for (SceneObject* o : {ball, point}) {
        const glm::vec3 p = o->position();
        EXPECT_GT(p.y, t->heightAt(p.x, p.z) - 0.05f) << o->name();
        EXPECT_LT(p.y, t->heightAt(p.x, p.z) + 1.0f) << o->name();
    }
}

TEST_F(TerrainWorld, AReliefRebuiltInPlaceIsMetWhereItNowStands) {
    // A still ball held half a metre over the relief: each time the terrain is rebuilt higher
    // (its new relief most likely where the old one stood in memory), the step meets it there.
    Terrain* t = ground([](float x, float z) { return 0.01f * x + 0.02f * z; }, 11);
    const std::vector<float> low = t->heights;
    SceneObject* ball = object("Ball", {3, 0, 4});
    ball->setLocalPosition({3, t->heightAt(3, 4) + 1.0f, 4});
    ball->addComponent<SphereCollider>()->radius = 0.5f;
    ball->addComponent<Rigidbody>()->setKinematic(true);
    auto* counter = ball->addComponent<HitCounter>();
    int expected = 0;
    for (int round = 0; round < 4; ++round) {
        t->heights = std::vector<float>(low);
        for (int i = 0; i < 3; ++i) engine.step(1.0f / 60.0f);
        EXPECT_EQ(counter->hits, expected) << round;
        std::vector<float> high = low;
        for (float& h : high) h += 0.6f;
        t->heights = std::move(high);
        for (int i = 0; i < 3; ++i) engine.step(1.0f / 60.0f);
        EXPECT_EQ(counter->hits, ++expected) << round;
    }
}

TEST_F(TerrainWorld, HeightsThatDoNotFillTheGridLeaveItFlatAndSaySo) {
    Terrain* t = object("Ground", glm::vec3(0.0f))->addComponent<Terrain>();
    t->resolution = 3;
    t->heights = {1, 2, 3};
    EXPECT_EQ(t->relief(), nullptr);
    EXPECT_FLOAT_EQ(t->heightAt(0, 0), 0.0f);
    bool said = false;
    for (const std::string& line : engine.log().lines())
        said |= line == "Terrain on Ground: heights holds 3 values where a resolution of 3 needs 9; the ground is flat";
    EXPECT_TRUE(said);
}

} // namespace

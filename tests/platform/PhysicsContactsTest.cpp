// Contacts of the physics step: trigger entry and exit, collision begin, who hears them and when.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.hpp"

using namespace platform;

namespace {

// Writes every contact moment it gets, as "enter Other", "exit Other", "hit Other".
class ContactLog : public LogicComponent {
    FS_COMPONENT(ContactLog)
  public:
    std::vector<std::string> seen;
    Collision lastHit;
    void onZoneEntered(Collider& other) override { seen.push_back("enter " + other.object().name()); }
    void onZoneExited(Collider& other) override {
        seen.push_back("exit " + other.object().name() + " " + other.object().tag());
    }
    void onHit(Collision& c) override {
        seen.push_back("hit " + c.object().name());
        lastHit = c;
    }
};
FS_ENGINE_COMPONENT(ContactLog)

// Clears what enters it, as an asteroid-clearing zone does.
class Sweeper : public LogicComponent {
    FS_COMPONENT(Sweeper)
  public:
    void onZoneEntered(Collider& other) override {
        other.object().setActive(false);
        engine().destroy(&other.object());
    }
};
FS_ENGINE_COMPONENT(Sweeper)

using Log = std::vector<std::string>;

// Writes what its object hears into a log shared by several objects, to show the order.
class SharedLog : public LogicComponent {
    FS_COMPONENT(SharedLog)
  public:
    Log* into = nullptr;
    void onZoneEntered(Collider& other) override {
        into->push_back(object().name() + " enter " + other.object().name());
    }
    void onHit(Collision& c) override { into->push_back(object().name() + " hit " + c.object().name()); }
};
FS_ENGINE_COMPONENT(SharedLog)

class PhysicsContacts : public ::testing::Test {
  protected:
    void SetUp() override {
        auto s = std::make_unique<Scene>(engine, "Test", -1);
        scene = s.get();
        engine.setScene(std::move(s));
    }

    SceneObject* object(const std::string& name, glm::vec3 at, const std::string& tag = "Untagged") {
        auto o = std::make_shared<SceneObject>(name);
        o->setLocalPosition(at);
        o->setTag(tag);
        return scene->addRoot(o);
    }
    // A trigger box of size 2 at the origin that logs what it meets.
    ContactLog* zone(const std::string& name = "Zone", glm::vec3 at = glm::vec3(0.0f)) {
        SceneObject* z = object(name, at);
        z->addComponent<BoxCollider>()->size = glm::vec3(2.0f);
        z->getComponent<BoxCollider>()->isTrigger = true;
        return z->addComponent<ContactLog>();
    }
    // A walking body, tagged "Player", away from the zone.
    SceneObject* player(glm::vec3 at = {10, 0, 0}) {
        SceneObject* p = object("Player", at, "Player");
        p->addComponent<CharacterController>();
        p->addComponent<ContactLog>();
        return p;
    }
    static Log& log(SceneObject* o) { return o->getComponent<ContactLog>()->seen; }

    Engine engine;
    Scene* scene = nullptr;
};

TEST_F(PhysicsContacts, TriggerEnteredOnceAndExitedOnceAndBothSidesHearIt) {
    ContactLog* z = zone();
    SceneObject* p = player();
    engine.step();
    EXPECT_TRUE(z->seen.empty());

    p->setPosition({0.5f, 0, 0}); // a teleport shows in the next step
    for (int i = 0; i < 3; ++i) engine.step();
    EXPECT_EQ(z->seen, Log{"enter Player"});
    EXPECT_EQ(log(p), Log{"enter Zone"});

    p->setPosition({10, 0, 0});
    for (int i = 0; i < 3; ++i) engine.step();
    EXPECT_EQ(z->seen, (Log{"enter Player", "exit Player Player"}));
    EXPECT_EQ(log(p), (Log{"enter Zone", "exit Zone Untagged"}));

    p->setPosition({0, 0, 0}); // coming back is a new entry
    engine.step();
    EXPECT_EQ(z->seen.back(), "enter Player");
    EXPECT_EQ(z->seen.size(), 3u);
}

TEST_F(PhysicsContacts, NothingIsDetectedWhileTheClockIsStopped) {
    ContactLog* z = zone();
    SceneObject* p = player({0, 0, 0});
    engine.clock().setTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) engine.step();
    EXPECT_TRUE(z->seen.empty());
    engine.clock().setTimeScale(1.0f);
    engine.step();
    EXPECT_EQ(z->seen, Log{"enter Player"});

    // Leaving while stopped is noticed once the clock runs again.
    engine.clock().setTimeScale(0.0f);
    p->setPosition({10, 0, 0});
    engine.step();
    EXPECT_EQ(z->seen.size(), 1u);
    engine.clock().setTimeScale(0.5f);
    engine.step();
    EXPECT_EQ(z->seen.back(), "exit Player Player");
}

TEST_F(PhysicsContacts, OnlyPairsWithAMoverAreTested) {
    ContactLog* z = zone();
    SceneObject* crate = object("Crate", {0.5f, 0, 0});
    crate->addComponent<SphereCollider>();
    engine.step();
    EXPECT_TRUE(z->seen.empty()) << "two colliders that nothing moves never meet";

    crate->addComponent<Rigidbody>()->setKinematic(true);
    engine.step();
    EXPECT_EQ(z->seen, Log{"enter Crate"});
}

TEST_F(PhysicsContacts, SolidsBeginToTouchOnceAndReportHowTheyMet) {
    SceneObject* wall = object("Wall", {0, 0, 0});
    wall->addComponent<BoxCollider>()->size = {2, 2, 2};
    wall->addComponent<ContactLog>();
    SceneObject* ball = object("Ball", {0, 3, 0});
    ball->addComponent<SphereCollider>();
    auto* body = ball->addComponent<Rigidbody>();
    ball->addComponent<ContactLog>();

    for (int i = 0; i < 120; ++i) engine.step(); // it falls, lands on the wall's top and stays
    EXPECT_EQ(log(ball), Log{"hit Wall"});
    EXPECT_EQ(log(wall), Log{"hit Ball"});
    EXPECT_NEAR(ball->position().y, 1.5f, 0.02f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);

    const Collision& onBall = ball->getComponent<ContactLog>()->lastHit;
    EXPECT_EQ(onBall.collider, wall->getComponent<BoxCollider>());
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-4f) << "from the wall toward the ball";
    EXPECT_NEAR(onBall.point.y, 1.0f, 0.02f);
    EXPECT_LT(onBall.relativeVelocity.y, -1.0f) << "the ball was falling onto the wall";
    const Collision& onWall = wall->getComponent<ContactLog>()->lastHit;
    EXPECT_NEAR(onWall.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(onWall.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);
}

TEST_F(PhysicsContacts, ATriggerMeetingASolidEntersAndNeverHits) {
    ContactLog* z = zone();
    SceneObject* ball = object("Ball", {0, 0, 0});
    ball->addComponent<SphereCollider>();
    ball->addComponent<Rigidbody>()->setKinematic(true);
    ball->addComponent<ContactLog>();
    SceneObject* wall = object("Wall", {0.8f, 0, 0});
    wall->addComponent<BoxCollider>();
    wall->addComponent<ContactLog>();
    engine.step();
    EXPECT_EQ(z->seen, Log{"enter Ball"});
    EXPECT_EQ(log(ball), (Log{"enter Zone", "hit Wall"}));
    EXPECT_EQ(log(wall), Log{"hit Ball"});
}

TEST_F(PhysicsContacts, ACollidersBodyHearsWhatItsChildColliderMeets) {
    ContactLog* z = zone();
    SceneObject* p = player();
    auto arm = std::make_shared<SceneObject>("Arm");
    arm->setLocalPosition({0, 0, 3});
    arm->addComponent<SphereCollider>();
    p->addChild(arm);
    p->setPosition({0, 0, -2.5f}); // the arm reaches the zone, the body does not
    engine.step();
    EXPECT_EQ(z->seen, Log{"enter Arm"});
    EXPECT_EQ(log(p), Log{"enter Zone"});
}

// A collider that stops existing while it overlaps a trigger gives an exit (the engine's choice).
TEST_F(PhysicsContacts, AColliderThatGoesAwayInsideATriggerExits) {
    struct Case {
        const char* what;
        void (*apply)(Engine&, SceneObject*);
        bool playerHears;
    };
    const Case cases[] = {
        {"collider disabled",
         [](Engine&, SceneObject* p) { p->getComponent<CharacterController>()->setEnabled(false); }, true},
        {"object deactivated", [](Engine&, SceneObject* p) { p->setActive(false); }, false},
        {"object destroyed", [](Engine& e, SceneObject* p) { e.destroy(p); }, false},
        {"collider destroyed", [](Engine& e, SceneObject* p) { e.destroy(p->getComponent<CharacterController>()); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ContactLog* z = zone();
        SceneObject* p = player({0, 0, 0});
        ContactLog* heard = p->getComponent<ContactLog>();
        engine.step();
        ASSERT_EQ(z->seen, Log{"enter Player"});
        c.apply(engine, p);
        engine.step();
        engine.step();
        EXPECT_EQ(z->seen, (Log{"enter Player", "exit Player Player"}));
        EXPECT_EQ(engine.physics().contactCount(), 0u);
        if (c.playerHears) {
            EXPECT_EQ(heard->seen, (Log{"enter Zone", "exit Zone Untagged"}));
        }
    }
}

TEST_F(PhysicsContacts, ADestructionWhileTheClockIsStoppedForgetsTheContact) {
    ContactLog* z = zone();
    SceneObject* p = player({0, 0, 0});
    engine.step();
    engine.clock().setTimeScale(0.0f);
    engine.destroy(p);
    engine.step();
    engine.clock().setTimeScale(1.0f);
    engine.step();
    EXPECT_EQ(z->seen, Log{"enter Player"});
    EXPECT_EQ(engine.physics().contactCount(), 0u);
}

TEST_F(PhysicsContacts, AMomentThatDestroysOrDeactivatesTheOtherSideIsSafe) {
    SceneObject* z = object("Zone", {0, 0, 0});
    z->addComponent<BoxCollider>()->isTrigger = true;
    z->addComponent<Sweeper>();
    for (int i = 0; i < 3; ++i) {
        SceneObject* rock = object("Rock", {0, 0, 0});
        rock->addComponent<SphereCollider>();
        rock->addComponent<Rigidbody>()->setUseGravity(false);
    }
    engine.step();
    engine.step();
    EXPECT_EQ(scene->roots().size(), 1u);
    EXPECT_EQ(engine.physics().contactCount(), 0u);
}

// One step's news arrive entries first, then hits; within a pair the collider made first hears
// first. Neither depends on where the objects sit in memory or in which order the pairs were found.
TEST_F(PhysicsContacts, EntriesComeBeforeHitsAndTheOlderSideHearsFirst) {
    Log order;
    SceneObject* wall = object("Wall", {0.8f, 0, 0});
    wall->addComponent<BoxCollider>();
    wall->addComponent<SharedLog>()->into = &order;
    SceneObject* z = object("Zone", {0, 0, 0});
    z->addComponent<BoxCollider>()->size = glm::vec3(2.0f);
    z->getComponent<BoxCollider>()->isTrigger = true;
    z->addComponent<SharedLog>()->into = &order;
    SceneObject* ball = object("Ball", {0, 0, -10});
    ball->addComponent<SphereCollider>();
    ball->addComponent<Rigidbody>()->setKinematic(true);
    ball->addComponent<SharedLog>()->into = &order;
    engine.step();
    ASSERT_TRUE(order.empty());

    ball->setPosition({0, 0, 0}); // into the zone and against the wall, found wall first
    engine.step();
    EXPECT_EQ(order, (Log{"Zone enter Ball", "Ball enter Zone", "Wall hit Ball", "Ball hit Wall"}));
}

// A collider removed at the end of a frame and another added before the next one: a ray cast
// in between sees the new one, not the list of the frame before.
TEST_F(PhysicsContacts, ARayCastBetweenFramesSeesWhatReplacedADestroyedCollider) {
    SceneObject* old = object("Old", {0, 0, 5});
    old->addComponent<BoxCollider>();
    engine.step();
    engine.destroy(old);
    engine.step(); // its physics step saw Old; the frame's end removed it
    SceneObject* fresh = object("Fresh", {0, 0, 8});
    fresh->addComponent<BoxCollider>();
    ASSERT_EQ(scene->components().size(), 1u) << "as many colliders as the last step saw";

    const auto hit = engine.physics().raycast(*scene, {0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->object(), fresh);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
}

// Frames of a scene with no colliders skip the physics step; colliders that come later are seen
// from their first step, and a ray cast finds them.
TEST_F(PhysicsContacts, CollidersAddedAfterFramesWithoutAnyAreSeen) {
    for (int i = 0; i < 3; ++i) engine.step();
    ContactLog* z = zone();
    SceneObject* p = player({5, 0, 0});
    engine.step();
    EXPECT_TRUE(z->seen.empty());
    p->getComponent<CharacterController>()->move({-5, 0, 0});
    engine.step();
    EXPECT_EQ(z->seen, (Log{"enter Player"}));
    const auto hit = engine.physics().raycast(*scene, {0, 0, 8}, {0, 0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->object(), p);
}

// The physics keeps a collider's volume between frames: whatever it is made of that changes (its
// parent's place or scale, its own field, its parent itself) shows in the next ray cast.
TEST_F(PhysicsContacts, ARayCastSeesAVolumeAsItIsNow) {
    SceneObject* rack = object("Rack", {0, 0, 10});
    SceneObject* shelf = object("Shelf", {0, 0, 20});
    auto crate = std::make_shared<SceneObject>("Crate");
    auto* ball = crate->addComponent<SphereCollider>();
    rack->addChild(crate);
    struct Change {
        const char* what;
        std::function<void()> apply;
        float distance;
    };
    const std::vector<Change> changes = {
        {"as it stands", [] {}, 9.5f},
        {"nothing changed", [] {}, 9.5f},
        {"the parent moves",
         [&] {
             rack->setLocalPosition({0, 0, 12});
         },
         11.5f},
        {"its radius grows", [&] { ball->radius = 1.0f; }, 11.0f},
        {"the parent grows", [&] { rack->setLocalScale(glm::vec3(2.0f)); }, 10.0f},
        {"it moves to another parent", [&] { crate->setParent(shelf, false); }, 19.0f},
        {"it moves on that parent",
         [&] {
             crate->setLocalPosition({0, 0, -5});
         },
         14.0f},
        {"that parent turns",
         [&] {
             shelf->setEulerAngles({0, 180, 0});
         },
         24.0f},
    };
    for (const Change& c : changes) {
        c.apply();
        engine.step();
        const auto hit = engine.physics().raycast(*scene, {0, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit.has_value()) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
    }
}

// A body's colliders need not be listed together: one added after other colliders came is still
// its own. It never meets the body's first collider or stops the body's move, it meets what it
// touches, and a ray finds it.
TEST_F(PhysicsContacts, AColliderAddedToABodyLaterRidesWithIt) {
    SceneObject* p = player({0, 0, 0});
    SceneObject* crate = object("Crate", {0, 0, 30});
    crate->addComponent<BoxCollider>();
    auto shield = std::make_shared<SceneObject>("Shield");
    shield->setLocalPosition({0, 1, 0.3f}); // inside the player's own capsule
    shield->addComponent<SphereCollider>()->radius = 0.6f;
    p->addChild(shield);
    ContactLog* z = zone("Zone", {0, 1, 1.8f}); // reaches the shield, not the capsule
    engine.step();
    EXPECT_EQ(log(p), Log{"enter Zone"});
    EXPECT_EQ(z->seen, Log{"enter Shield"});

    auto* cc = p->getComponent<CharacterController>();
    cc->move({5, 0, 0});
    EXPECT_NEAR(p->position().x, 5.0f, 1e-4f) << "its own shield does not stop it";
    engine.step();
    EXPECT_EQ(z->seen, (Log{"enter Shield", "exit Shield Untagged"}));
    EXPECT_EQ(log(p), (Log{"enter Zone", "exit Zone Untagged"})) << "and never its own capsule";

    const auto hit = engine.physics().raycast(*scene, {5, 1, 10}, {0, 0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->object(), shield.get());
    EXPECT_NEAR(hit->distance, 10.0f - 0.3f - 0.6f, 1e-4f);
}

// What carries a collider is looked up once an object and kept: colliders that had no carrier
// ride with one that joins their object later, or with the body they are moved under.
TEST_F(PhysicsContacts, CollidersWithoutACarrierRideWithOneThatComesLater) {
    ContactLog* z = zone();
    SceneObject* hull = object("Hull", {0, 0, 20});
    for (float x : {-30.0f, 0.0f, 30.0f}) hull->addComponent<SphereCollider>()->center = {x, 0, 0};
    hull->addComponent<ContactLog>();
    ContactLog* dock = zone("Dock", {100, 0, 0});
    SceneObject* crate = object("Crate", {100, 0, 10});
    crate->addComponent<BoxCollider>();
    engine.step();

    auto* cc = hull->addComponent<CharacterController>();
    cc->center = {0, 50, 0}; // its own capsule stays clear of the zone
    engine.step();
    cc->move({0, 0, -20});
    engine.step();
    EXPECT_EQ(z->seen, Log{"enter Hull"}) << "its middle sphere reached the zone as the body moved";
    EXPECT_EQ(log(hull), Log{"enter Zone"});

    SceneObject* p = player({100, 0, 20});
    crate->setParent(p, true);
    p->getComponent<CharacterController>()->move({0, 0, -10}); // the crate, 10 ahead, comes in
    engine.step();
    EXPECT_EQ(dock->seen, Log{"enter Crate"});
    EXPECT_EQ(log(p), Log{"enter Dock"});
}

// What carries a collider follows its mover being switched off and on between steps: while the
// controller is off its child collider is carried by nothing, so a zone it sits in no longer meets it.
TEST_F(PhysicsContacts, AChildColliderRidesWithItsControllerOnlyWhileTheControllerIsOn) {
    ContactLog* z = zone();
    SceneObject* p = player({0, 5, 0});
    auto head = std::make_shared<SceneObject>("Head");
    head->setLocalPosition({0, -5, 0});
    p->addChild(head)->addComponent<SphereCollider>()->radius = 0.5f;
    auto* cc = p->getComponent<CharacterController>();
    engine.step();
    EXPECT_EQ(z->seen, Log{"enter Head"});
    cc->setEnabled(false);
    engine.step();
    engine.step();
    EXPECT_EQ(z->seen, (Log{"enter Head", "exit Head Untagged"}));
    cc->setEnabled(true);
    engine.step();
    EXPECT_EQ(z->seen, (Log{"enter Head", "exit Head Untagged", "enter Head"}));
}

// A collider without a carrier hung below a body that has already stepped (nothing switched on
// or off) rides with it from then on.
TEST_F(PhysicsContacts, AColliderHungBelowABodyLaterRidesWithIt) {
    SceneObject* p = player({100, 0, 20});
    ContactLog* dock = zone("Dock", {100, 0, 0});
    SceneObject* crate = object("Crate", {100, 0, 10});
    crate->addComponent<BoxCollider>();
    for (int i = 0; i < 3; ++i) engine.step();
    EXPECT_TRUE(dock->seen.empty());

    crate->setParent(p, true);
    p->getComponent<CharacterController>()->move({0, 0, -10}); // the crate, 10 ahead, comes in
    engine.step();
    EXPECT_EQ(dock->seen, Log{"enter Crate"});
    EXPECT_EQ(log(p), Log{"enter Dock"});

    crate->setParent(nullptr, true); // left behind in the zone: nothing carries it, nothing tests it
    p->getComponent<CharacterController>()->move({0, 0, 20});
    engine.step();
    EXPECT_EQ(dock->seen, (Log{"enter Crate", "exit Crate Untagged"}));
}

// A scene of a few colliders is searched without a grid, a larger one through it: the same walk
// meets the same things in the same order either way.
TEST_F(PhysicsContacts, ASmallSceneAndALargeOneMeetTheSameThings) {
    auto walk = [&](int farProps) {
        SetUp();
        for (int i = 0; i < farProps; ++i)
            object("Far", {500.0f + 3.0f * static_cast<float>(i), 0, 500})->addComponent<SphereCollider>();
        SceneObject* p = player({-6, 0, 0});
        zone("Zone", {0, 0, 0});
        zone("Gate", {3, 0, 0});
        SceneObject* wall = object("Wall", {6, 0, 0});
        wall->addComponent<BoxCollider>()->size = {1, 4, 4};
        Log seen;
        for (int i = 0; i < 40; ++i) {
            p->getComponent<CharacterController>()->move({0.4f, 0, 0});
            engine.step();
            if (const auto hit = engine.physics().raycast(*scene, p->position() + glm::vec3(0, 0.5f, 0), {1, 0, 0}))
                seen.push_back("ray " + hit->object().name() + " " + std::to_string(hit->distance));
        }
        for (const std::string& s : log(p)) seen.push_back(s);
        seen.push_back("at " + std::to_string(p->position().x));
        return seen;
    };
    const Log small = walk(0);
    EXPECT_EQ(walk(100), small);
    EXPECT_NE(std::find(small.begin(), small.end(), "hit Wall"), small.end());
    EXPECT_NE(std::find(small.begin(), small.end(), "enter Gate"), small.end());
}

// A collider the game moved by less than the margin since the step is still met by a move, and
// the two then touch in the next step: for short moves and long ones, near the origin and so far
// from it that the physics cannot lean on its own lists of neighbours.
TEST_F(PhysicsContacts, AMoveMeetsAColliderMovedTowardItSinceTheStep) {
    struct Case {
        float origin, gap, closer, walk, stop; // along x: the wall's gap to the capsule, before and after
    };
    const Case cases[] = {{0, 0.3f, 0.2f, 0.2f, 0.1f},    {0, 2.0f, 0.45f, 1.6f, 1.55f},
                          {0, 1.2f, 0.4f, 1.0f, 0.8f},    {0, 1.6f, 0.45f, 1.3f, 1.15f},
                          {2e5f, 0.3f, 0.2f, 0.2f, 0.1f}, {2e5f, 2.0f, 0.45f, 1.6f, 1.55f}};
    for (const Case& c : cases) {
        SetUp();
        const glm::vec3 at{c.origin, 0, c.origin};
        SceneObject* walker = player(at); // a capsule of radius 0.5 about its origin
        SceneObject* wall = object("Wall", at + glm::vec3(0.5f + c.gap + 0.5f, 0, 0));
        wall->addComponent<BoxCollider>()->size = {1, 4, 4};
        engine.step();
        wall->setPosition(wall->position() - glm::vec3(c.closer, 0, 0));
        walker->getComponent<CharacterController>()->move({c.walk, 0, 0});
        const std::string where = "from " + std::to_string(c.origin) + ", gap " + std::to_string(c.gap);
        EXPECT_NEAR(walker->position().x - at.x, c.stop, 0.03f) << where;
        engine.step();
        EXPECT_EQ(log(walker), Log{"hit Wall"}) << where;
    }
}

// In a crowd a move looks around the run of lives its last move used: once colliders listed
// before it were switched off and the lists were made again, that run is another's, and the
// move still stops at the wall beside it.
TEST_F(PhysicsContacts, AMoveAfterTheListsWereMadeAgainStillMeetsWhatIsNear) {
    std::vector<SceneObject*> props;
    for (int i = 0; i < 60; ++i) { // enough for the grid
        props.push_back(object("Far", {500.0f + 3.0f * static_cast<float>(i), 0, 500}));
        props.back()->addComponent<SphereCollider>();
    }
    SceneObject* walker = player({0, 0, 0});
    SceneObject* wall = object("Wall", {2, 0, 0});
    wall->addComponent<BoxCollider>()->size = {1, 4, 4};
    engine.step();
    walker->getComponent<CharacterController>()->move({0.1f, 0, 0});
    for (int i = 0; i < 10; ++i) props[static_cast<std::size_t>(i)]->setActive(false);
    engine.step();
    walker->getComponent<CharacterController>()->move({3, 0, 0});
    EXPECT_NEAR(walker->position().x, 1.0f, 0.03f) << "stopped by the wall";
    engine.step();
    EXPECT_EQ(log(walker), Log{"hit Wall"});
}

} // namespace

// A move leaves the controller's volume where worldShape() puts it, on a turned and scaled body
// with its capsule off the object's origin: a ray cast right after the move and after the next
// step meets it there.
TEST_F(PhysicsContacts, AMovedControllerIsHitWhereItsVolumeIs) {
    SceneObject* body = object("Body", {3, 0, 5});
    body->setLocalScale(glm::vec3(2.0f));
    body->setEulerAngles({0, 30, 0});
    auto* cc = body->addComponent<CharacterController>();
    cc->center = {0.5f, 1.0f, 0.25f};
    cc->radius = 0.3f;
    engine.step();
    const glm::vec3 from{20, 1.7f, 5.1f};
    auto expectHitOnItsVolume = [&](const char* when) {
        const auto hit = engine.physics().raycast(*scene, from, {-1, 0, 0});
        const auto own = platform::raycast(cc->worldShape(), from, {-1, 0, 0}, 100.0f);
        ASSERT_TRUE(hit.has_value()) << when;
        ASSERT_TRUE(own.has_value()) << when;
        EXPECT_EQ(hit->distance, own->distance) << when;
    };
    cc->move({1.5f, 0, 0.2f});
    expectHitOnItsVolume("right after the move");
    engine.step();
    expectHitOnItsVolume("after the next step");
}

// The frame's grid follows a controller's moves however far they go: one that walked far since
// the last step, into another's way, stops that one's move and meets a ray where it is now.
TEST_F(PhysicsContacts, AControllerMovedFarSinceTheStepIsMetWhereItIsNow) {
    SceneObject* runner = player({10, 0, 10});
    SceneObject* walker = object("Walker", {0, 0, 20});
    auto* legs = walker->addComponent<CharacterController>();
    engine.step();
    runner->getComponent<CharacterController>()->move({-10, 0, 0});
    legs->move({0, 0, -20});
    EXPECT_NEAR(walker->position().z, 11.0f, 0.05f) << "stopped by the runner's capsule";
    const auto hit = engine.physics().raycast(*scene, {0, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->object(), runner);
    EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);
}

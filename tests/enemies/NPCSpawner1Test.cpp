/*
 * Steps a small scene frame by frame and checks when the spawner creates NPCs, how it sets them up
 * and what happens when they are unregistered. SetUp loads the scene and finds the spawner and the
 * wave manager; the tests then change their public fields, advance the engine and read the results
 * from the spawner, its NPCs and the wave manager. No frame has run when a test body starts, so
 * settings made there apply to the first spawn, which comes on the first frame. Kills reach the
 * wave manager through the spawner, so its counters show which calls were accepted.
 */
#include "enemies/NPCSpawner1.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/SceneFile.hpp"
#include "platform/packages/ShooterNpcSpawner.hpp"

namespace {

using game::NPCSpawner1;
using platform::NpcState;
using platform::ShooterNpc;

// A spawner with one template, a two-point route, a wave manager and a player far out of sight.
class NPCSpawner1Test : public ::testing::Test {
  protected:
    // Also called from inside a test to start over: it replaces the scene and looks both pointers
    // up again, as the old ones belong to the previous scene.
    void SetUp() override {
        std::vector<std::string> errors;
        auto scene = platform::SceneFile::load(engine, std::string(FS_TEST_DATA) + "/enemies/fixtures/npcspawner.json",
                                               "Spawning", 0, errors);
        ASSERT_TRUE(scene) << ::testing::PrintToString(errors);
        engine.setScene(std::move(scene));
        spawner = engine.scene().find("Spawner")->getComponent<NPCSpawner1>();
        waves = engine.scene().find("Waves")->getComponent<platform::ShooterWaveManager>();
    }
    // Turns seconds into whole frames at 60 a second. Adding 0.5 rounds to the nearest, so 1.0 /
    // 60.0 gives one frame even if the product falls just below 1.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60.0 + 0.5); i < n; ++i) engine.step();
    }
    // Counts tagged objects in the scene, independently of the spawner's own list and counter.
    std::size_t npcs() { return engine.scene().countWithTag("Npc"); }
    ShooterNpc* npc(std::size_t i) { return spawner->Npcs.at(i).get(); }

    platform::Engine engine;
    NPCSpawner1* spawner = nullptr;
    platform::ShooterWaveManager* waves = nullptr;
};

TEST_F(NPCSpawner1Test, FirstOnTheFirstTickThenOneAfterEachDelayUpToTheTotal) {
    // One each time more than 30 game-time seconds have passed since the last one: at about 0,
    // 30, 60, 90 and 120 seconds, then no more.
    const struct {
        // Each spawn waits for the first frame past the delay, so it can be up to 1/60 s late and
        // the lateness adds up. After four delays that is at most about 0.07 s, within the 0.2 s
        // margin at 120.2.
        double at;
        std::size_t count;
    } checks[] = {{1.0 / 60.0, 1}, {29.9, 1},  {30.1, 2},  {59.9, 2}, {60.2, 3},
                  {90.3, 4},       {119.9, 4}, {120.2, 5}, {300.0, 5}};
    for (const auto& c : checks) {
        while (engine.clock().time() < c.at - 1e-9) engine.step();
        EXPECT_EQ(npcs(), c.count) << "at " << engine.clock().time() << " s";
    }
    EXPECT_EQ(spawner->spawnedNpcAmt, 5);
    EXPECT_EQ(spawner->Npcs.size(), 5u);
}

TEST_F(NPCSpawner1Test, TheTimerRunsOnGameTime) {
    seconds(1.0 / 60.0);
    // The 3600 frames that follow still run but add no game time, so the 30 second delay never
    // passes.
    engine.clock().setTimeScale(0.0f);
    seconds(60.0);
    EXPECT_EQ(npcs(), 1u);
}

TEST_F(NPCSpawner1Test, SetsTheNpcUpOnTheRouteAtTheSpawnersPlace) {
    seconds(1.0 / 60.0);
    ASSERT_EQ(spawner->Npcs.size(), 1u);
    ShooterNpc& n = *npc(0);
    EXPECT_EQ(spawner->NPCInstance.get(), &n.object());
    EXPECT_EQ(n.object().name(), "Grunt(Clone)");
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(n.object().rotation(), spawner->object().rotation())), 1.0f, 1e-5f);
    EXPECT_EQ(n.object().position(), glm::vec3(1, 0, 1));
    EXPECT_TRUE(n.spawned);
    EXPECT_EQ(n.waypointGroup.get(), engine.scene().find("Route")->getComponent<platform::ShooterWaypointGroup>());
    EXPECT_EQ(n.firstWaypoint, 2);
    EXPECT_FALSE(n.walkOnPatrol);
    EXPECT_FALSE(n.standWatch);
    EXPECT_FALSE(n.npcSpawner); // the spawner's object has no framework spawner
    // Not hunting: the template's own flag stays, there is no move order and the route begins at 2.
    EXPECT_TRUE(n.huntPlayer);
    EXPECT_EQ(n.state, NpcState::Patrol);
    EXPECT_EQ(n.destination, glm::vec3(5, 0, 5));
}

TEST_F(NPCSpawner1Test, AHuntingSpawnerSendsTheNpcRunningToThePlayer) {
    // Set before the first frame, because that frame already spawns the NPC.
    spawner->huntPlayer = true;
    // Gives the spawner's object the framework component that the previous test lacks, so the
    // NPC's link to it is filled.
    auto* own = engine.scene().find("Spawner")->addComponent<platform::ShooterNpcSpawner>();
    seconds(1.0 / 60.0);
    ShooterNpc& n = *npc(0);
    EXPECT_EQ(n.npcSpawner.get(), own);
    EXPECT_EQ(n.state, NpcState::Move);
    EXPECT_TRUE(n.running);
    EXPECT_EQ(n.destination, glm::vec3(0, 0, 40));
    seconds(1.0);
    // It started at z = 1, so this asks for more than 4 units covered in one second.
    EXPECT_GT(n.object().position().z, 1.0f + 4.0f); // on its way at run speed
}

TEST_F(NPCSpawner1Test, EmptyTemplatesSpawnNothing) {
    // Covers both an empty list and a list whose one entry is null.
    for (auto templates : {std::vector<const platform::Prefab*>{}, std::vector<const platform::Prefab*>{nullptr}}) {
        // Each case needs an unused scene, and the call must come before the assignment below
        // because it replaces the spawner.
        SetUp();
        spawner->NPCs = templates;
        seconds(2.0);
        EXPECT_EQ(npcs(), 0u);
        EXPECT_EQ(spawner->spawnedNpcAmt, 0);
    }
}

TEST_F(NPCSpawner1Test, UnregisteringCountsOnlyItsOwnNpcsAndTheLastStartsTheNextWave) {
    spawner->spawnDelay = 1.0f;
    // With a one second delay the spawns fall on the first frame and just after 1 s. The third
    // would come after 2 s, so exactly two exist.
    seconds(1.2);
    ASSERT_EQ(spawner->Npcs.size(), 2u);
    // Both pointers are taken now because removing the first NPC shifts the second to index 0.
    ShooterNpc* first = npc(0);
    ShooterNpc* second = npc(1);

    // An NPC it does not hold (or none) changes nothing, the wave manager included.
    ShooterNpc stranger;
    spawner->UnregisterSpawnedNPC(&stranger);
    spawner->UnregisterSpawnedNPC(nullptr);
    EXPECT_EQ(spawner->Npcs.size(), 2u);
    EXPECT_EQ(waves->killedNpcs, 0);

    spawner->UnregisterSpawnedNPC(first);
    EXPECT_EQ(spawner->Npcs.size(), 1u);
    EXPECT_EQ(spawner->Npcs[0].get(), second);
    EXPECT_EQ(waves->killedNpcs, 1);
    spawner->UnregisterSpawnedNPC(first); // already gone
    EXPECT_EQ(waves->killedNpcs, 1);

    spawner->UnregisterSpawnedNPC(second);
    EXPECT_EQ(waves->killedNpcs, 2);
    // The last kill does not change the wave at once: the number and the kill count stay until the
    // wave delay has passed, then become 2 and 0.
    EXPECT_EQ(waves->waveNumber, 1);
    seconds(1.1); // the wave delay
    EXPECT_EQ(waves->waveNumber, 2);
    EXPECT_EQ(waves->killedNpcs, 0);
}

TEST_F(NPCSpawner1Test, ADisabledWaveManagerIsNotTold) {
    seconds(1.0 / 60.0);
    waves->setEnabled(false);
    spawner->UnregisterSpawnedNPC(npc(0));
    // The NPC still leaves the spawner's list; only the report to the wave manager is left out.
    EXPECT_TRUE(spawner->Npcs.empty());
    EXPECT_EQ(waves->killedNpcs, 0);
}

} // namespace

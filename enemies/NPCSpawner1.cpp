/*
 * Spawns shooter-framework NPCs on a timer until a fixed total is reached, and reports their
 * removal to the wave manager. onTick draws a template and Spawn turns it into a configured NPC,
 * listed in Npcs and handed to the framework. UnregisterSpawnedNPC takes it off that list and may
 * start a wave. The total counts spawns, not survivors, so unregistering an NPC makes no room for
 * another.
 */
#include "enemies/NPCSpawner1.hpp"

#include <algorithm>

#include "platform/packages/ShooterFramework.hpp"
#include "platform/packages/ShooterNpcSpawner.hpp"

namespace game {

platform::Ref<NPCSpawner1> NPCSpawner1::instance;

void NPCSpawner1::describe(platform::FieldVisitor& v) {
    v.scene("WaveManager", WaveManager, "Wave manager told when a spawned NPC is unregistered");
    v.runtime("NPCPrefab", NPCPrefab, "Template of the next spawn");
    v.scene("spawnDelay", spawnDelay, "Game seconds between spawns");
    v.runtime("spawnTime", spawnTime, "Game time of the last spawn");
    v.runtime("NPCInstance", NPCInstance, "The copy spawned last");
    v.runtime("Npcs", Npcs, "NPCs spawned and not yet unregistered, in spawn order");
    v.runtime("timeLeft", timeLeft, "Not used");
    v.scene("waypointGroup", waypointGroup, "Patrol route the spawned NPCs follow");
    v.scene("firstWaypoint", firstWaypoint, "Waypoint they start from, numbered from 1");
    v.runtime("AIcomponent", AIcomponent, "Not used");
    v.scene("huntPlayer", huntPlayer, "Send the spawned NPCs after the player");
    v.scene("NpcsToSpawn", NpcsToSpawn, "How many NPCs to spawn in all");
    v.runtime("spawnedNpcAmt", spawnedNpcAmt, "NPCs spawned so far");
    v.runtime("pauseSpawning", pauseSpawning, "Not read: spawning does not stop for it");
    v.scene("NPCs", NPCs, "Templates to spawn, one chosen at random");
}

// A time far in the past makes the first spawn due at once for delays below 1024: with a delay of
// 30 the threshold is -994.
void NPCSpawner1::onBegin() { spawnTime = -1024.0f; }

void NPCSpawner1::onTick() {
    if (spawnedNpcAmt >= NpcsToSpawn) return;
    // Game time as the float the timing fields are kept in.
    if (!(static_cast<float>(clock().time()) > spawnTime + spawnDelay)) return;
    // Without templates there is nothing to draw from.
    if (NPCs.empty()) return;
    NPCPrefab = NPCs[static_cast<std::size_t>(random().range(0, static_cast<int>(NPCs.size())))];
    Spawn(NPCPrefab);
}

void NPCSpawner1::Spawn(const platform::Prefab* NpcPrefab) {
    // An empty template slot: the next tick draws again.
    if (!NpcPrefab) return;
    platform::SceneObject* copy = engine().instantiate(*NpcPrefab, object().position(), object().rotation());
    NPCInstance = copy ? copy->ref() : platform::Ref<platform::SceneObject>();
    platform::ShooterNpc* npc = copy ? copy->getComponent<platform::ShooterNpc>() : nullptr;
    if (!npc) {
        // Counted all the same, so a broken template is reported once a spawn, not every tick. No
        // copy at all has been reported already (the template's errors, or a full scene).
        if (copy)
            log("NPCSpawner1 on " + object().path() + ": the template " + NpcPrefab->name + " gave no ShooterNpc");
        spawnTime = static_cast<float>(clock().time());
        ++spawnedNpcAmt;
        return;
    }
    // Listed before the framework sees it, so UnregisterSpawnedNPC can already find it.
    Npcs.push_back(platform::refTo(npc));
    npc->npcSpawner = platform::refTo(object().getComponent<platform::ShooterNpcSpawner>());
    // Only ever switched on, so a template that hunts by itself keeps doing so when this spawner's
    // flag is off.
    if (huntPlayer) npc->huntPlayer = true;
    npc->spawned = true;
    // The route and patrol fields must be set before spawnNpc, so that the framework starts the
    // NPC with this spawner's values and not the template's.
    npc->waypointGroup = waypointGroup;
    npc->walkOnPatrol = false;
    npc->standWatch = false;
    npc->firstWaypoint = firstWaypoint;
    platform::ShooterFramework::spawnNpc(*npc);
    spawnTime = static_cast<float>(clock().time());
    if (huntPlayer) {
        // The target is the player's position at this moment. Without a player the NPC still
        // counts as spawned.
        if (platform::SceneObject* player = npc->playerObj.get())
            platform::ShooterFramework::goToPosition(*npc, player->position(), true);
        else
            log("NPCSpawner1 on " + object().path() + ": the NPC knows no player to hunt");
    }
    ++spawnedNpcAmt;
}

void NPCSpawner1::UnregisterSpawnedNPC(platform::ShooterNpc* NpcAI) {
    // The null test keeps a null argument from matching an emptied reference. An NPC already
    // removed is not found, so a repeated call cannot count a kill twice.
    auto it = std::find_if(Npcs.begin(), Npcs.end(), [&](const auto& r) { return NpcAI && r.get() == NpcAI; });
    if (it == Npcs.end()) return;
    Npcs.erase(it);
    platform::ShooterWaveManager* wave = WaveManager.get();
    // With no enabled wave manager the NPC has still left the list, but no kill is counted.
    if (!wave || !wave->enabled()) return;
    ++wave->killedNpcs;
    // With npcsToSpawn at 5, the fifth counted kill starts the wave routine.
    if (wave->killedNpcs >= wave->npcsToSpawn) startRoutine(platform::ShooterFramework::startWave(WaveManager));
}

} // namespace game

using game::NPCSpawner1;
FS_REGISTER_COMPONENT(NPCSpawner1, "Spawns the shooter framework's NPCs one after another")
FS_REGISTER_STATIC(NPCSpawner1, instance)

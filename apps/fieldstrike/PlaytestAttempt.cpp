#include "PlaytestAttempt.hpp"

#include <cmath>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "bot/Bot.hpp"
#include "bot/FrameInput.hpp"
#include "bot/InputDriver.hpp"
#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"
#include "platform/data/FieldJson.hpp"
#include "platform/packages/SniperGun.hpp"
#include "platform/services/StaticsRegistry.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kStep = 1.0 / 60.0; // the frame `play` runs at

// A folder of its own for the attempt's save, removed with it. In memory where the system has a
// memory file system: the save is thrown away, and a save on disk waits for the disk at every
// write (the store syncs it), which costs the attempt several times its play.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::error_code ec;
        for (const fs::path& base : {fs::path("/dev/shm"), fs::temp_directory_path(ec)}) {
            std::string pattern = (base / "fieldstrike-playtest-XXXXXX").string();
            if (mkdtemp(pattern.data())) {
                path_ = pattern;
                return;
            }
        }
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

MapPoint ground(const glm::vec3& p) { return {p.x, p.z}; }

// What the harness watches in a level, from the scene: the player's place once a second, where
// each shot went off from, and where each enemy went down.
class LevelWatch {
  public:
    void arrived(platform::Scene& scene, double gameTime) {
        player_ = {};
        guns_.clear();
        fallen_.clear();
        if (platform::SceneObject* body = scene.findWithTag("Player")) player_ = body->ref();
        for (platform::SniperGun* gun : scene.findComponents<platform::SniperGun>())
            guns_.push_back(platform::refTo(gun));
        shots_ = gunShots();
        since_ = gameTime;
        nextSample_ = 0.0;
    }

    void frame(platform::Scene& scene, double gameTime, PlaytestRecord& r) {
        platform::SceneObject* body = player_.get();
        if (!body) return;
        const MapPoint here = ground(body->position());
        for (; gameTime - since_ >= nextSample_; nextSample_ += 1.0) r.path.push_back(here);
        for (const int now = gunShots(); shots_ < now; ++shots_) r.shotsFrom.push_back(here);
        for (platform::LogicComponent* c : scene.components()) {
            if (c->destroyed() || !c->attached() || c->type().name != "DamageManager1") continue;
            auto hp = platform::findField(*c, "hp");
            if (!hp) continue;
            const nlohmann::json v = platform::fieldToJson(hp->ref);
            if (!v.is_number() || v.get<double>() > 0.0 || hasFallen(c->object())) continue;
            fallen_.push_back(c->object().ref());
            r.falls.push_back(ground(c->object().position()));
        }
    }

  private:
    int gunShots() const {
        int n = 0;
        for (const auto& g : guns_)
            if (const platform::SniperGun* gun = g.get()) n += gun->shots();
        return n;
    }
    bool hasFallen(platform::SceneObject& o) const {
        for (const auto& f : fallen_)
            if (f.get() == &o) return true;
        return false;
    }

    platform::Ref<platform::SceneObject> player_;
    std::vector<platform::Ref<platform::SniperGun>> guns_;
    std::vector<platform::Ref<platform::SceneObject>> fallen_;
    int shots_ = 0;
    double since_ = 0.0;
    double nextSample_ = 0.0;
};

bool isLevelScene(const std::string& name) { return name == "GamePlay" || name == "FreePlay" || name == "AirCombat"; }

} // namespace

std::string lossReason(const std::string& cause) {
    const std::string first = cause.substr(0, cause.find(','));
    return first.empty() ? "unknown" : first;
}

const char* modeOption(bot::PlayMode mode) {
    switch (mode) {
    case bot::PlayMode::Missions:
        return "missions";
    case bot::PlayMode::FreeBattle:
        return "free-battle";
    case bot::PlayMode::AirCombat:
        return "air-combat";
    case bot::PlayMode::FreePlay:
        return "free-play";
    }
    return "missions";
}

PlaytestRecord playAttempt(const AttemptSetup& setup, std::string& error) {
    PlaytestRecord r =
        failedAttempt(setup.seed, setup.skill, modeOption(setup.mode), setup.group, setup.level, "stuck");
    platform::BuildList list;
    if (error = platform::readBuildList(setup.scenes / "build.json", list); !error.empty()) return r;

    // A fresh save with the level unlocked: the level screen offers it as the highest one, so
    // the bot goes to it as `play` goes to the level it plays on from.
    TemporaryFolder folder;
    if (folder.path().empty()) {
        error = "cannot make a folder for the attempt's save in " + fs::temp_directory_path().string();
        return r;
    }
    platform::SettingsStore store(folder.path() / "settings.json");
    store.load();
    if (setup.mode == bot::PlayMode::Missions) store.setInt("Tank" + std::to_string(setup.group), setup.level);

    platform::Engine engine;
    engine.setStore(std::move(store));
    engine.random().seed(setup.seed);
    engine.scenes().setBuildList(list);

    bot::BotPlan plan;
    plan.mode = setup.mode;
    plan.group = setup.mode == bot::PlayMode::FreeBattle ? 2 : setup.group;
    plan.firstLevel = plan.lastLevel = setup.level;
    plan.environment = static_cast<int>(setup.seed % 4);
    plan.skill = setup.skill;
    bot::Bot player(plan);

    // The frame loop of a bot's run, as `play` has it, with the harness looking on after each frame.
    platform::StaticsRegistry::instance().resetAll();
    if (error = engine.loadSceneNow(0); !error.empty()) return r;
    bot::InputDriver driver;
    bot::FrameInput input;
    LevelWatch watch;
    int serial = -1;
    bool inLevel = false;
    double levelStart = 0.0;
    while (!player.finished() && !engine.hasQuit()) {
        if (engine.scenes().sceneSerial() != serial) {
            serial = engine.scenes().sceneSerial();
            inLevel = isLevelScene(engine.scene().name());
            if (inLevel) watch.arrived(engine.scene(), engine.clock().time());
            if (inLevel) levelStart = engine.clock().time();
        }
        input.clear();
        player.decide(engine, input);
        if (!player.results().empty() || player.finished()) break;
        if (std::string e = driver.apply(engine, input); !e.empty()) break;
        engine.step(kStep);
        if (inLevel && engine.scenes().sceneSerial() == serial) watch.frame(engine.scene(), engine.clock().time(), r);
        if (engine.clock().unscaledTime() > setup.maxRunSeconds) {
            r.reason = "timed out";
            if (inLevel) r.time = engine.clock().time() - levelStart;
            return r;
        }
    }
    if (player.results().empty()) return r;
    const bot::LevelResult& played = player.results().front();
    r.won = played.won;
    r.reason = played.won ? "" : lossReason(played.cause);
    r.time = played.timeUsed;
    r.limit = played.timeLimit;
    r.kills = played.kills;
    r.shots = played.shots;
    r.hits = played.hits;
    return r;
}

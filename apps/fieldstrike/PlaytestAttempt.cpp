#include "PlaytestAttempt.hpp"

#include "PlaytestFolder.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "bot/Bot.hpp"
#include "bot/Skill.hpp"
#include "botrun/Campaign.hpp"
#include "botrun/Driver.hpp"
#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"
#include "platform/data/FieldJson.hpp"
#include "platform/packages/SniperGun.hpp"
#include "platform/services/StaticsRegistry.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kStep = 1.0 / 60.0; // the frame `play` runs at

MapPoint ground(const glm::vec3& p) { return {p.x, p.z}; }

// A whole-number field of a component, read by its name.
std::optional<int> intField(platform::LogicComponent& c, std::string_view name) {
    auto f = platform::findField(c, name);
    if (!f) return std::nullopt;
    const nlohmann::json v = platform::fieldToJson(f->ref);
    if (!v.is_number()) return std::nullopt;
    return static_cast<int>(v.get<double>());
}

// What the harness watches in a level, from the scene: the player's place once a second, where
// each shot went off from, and where each enemy went down. An enemy goes down when its hit
// points run out, and also when the level's objectives count a hit on it as a kill (the game
// counts the first hit after a pause as one, whatever the damage): there, where the enemy that
// was hit in that frame stood.
class LevelWatch {
  public:
    void arrived(platform::Scene& scene, double gameTime) {
        player_ = {};
        guns_.clear();
        units_.clear();
        objectives_ = {};
        if (platform::SceneObject* body = scene.findWithTag("Player")) player_ = body->ref();
        for (platform::SniperGun* gun : scene.findComponents<platform::SniperGun>())
            guns_.push_back(platform::refTo(gun));
        for (platform::LogicComponent* c : scene.components())
            if (c->type().name == "ObjectiveHandler") objectives_ = c->object().ref();
        shots_ = gunShots();
        readObjectives(enemiesLeft_, progress_);
        since_ = gameTime;
        nextSample_ = 0.0;
    }

    void frame(platform::Scene& scene, double gameTime, PlaytestRecord& r) {
        platform::SceneObject* body = player_.get();
        if (!body) return;
        const MapPoint here = ground(body->position());
        for (; gameTime - since_ >= nextSample_; nextSample_ += 1.0) r.path.push_back(here);
        for (const int now = gunShots(); shots_ < now; ++shots_) r.shotsFrom.push_back(here);

        std::vector<MapPoint> hit; // enemies hit in this frame that are still up
        int died = 0;
        for (platform::LogicComponent* c : scene.components()) {
            // A unit that dies is switched off at once and removed a little later: it counts as
            // long as it is there, switched off or not.
            if (c->destroyed() || c->type().name != "DamageManager1") continue;
            const std::optional<int> hp = intField(*c, "hp");
            if (!hp) continue;
            Unit& u = unit(c->object(), *hp);
            if (u.down) continue;
            if (*hp <= 0) {
                u.down = true;
                ++died;
                r.falls.push_back(ground(c->object().position()));
            } else if (*hp < u.hp) {
                hit.push_back(ground(c->object().position()));
            }
            u.hp = *hp;
        }
        // Kills the objectives counted beyond the deaths: a drop of the kills still needed, or
        // the last one needed (the objective then moves on) when an enemy was hit.
        int left = enemiesLeft_, progress = progress_;
        readObjectives(left, progress);
        int counted = 0;
        if (progress == progress_ && left < enemiesLeft_) counted = enemiesLeft_ - left;
        if (progress != progress_ && enemiesLeft_ == 1 && (died > 0 || !hit.empty())) counted = 1;
        enemiesLeft_ = left;
        progress_ = progress;
        for (int i = died; i < counted && static_cast<std::size_t>(i - died) < hit.size(); ++i)
            r.falls.push_back(hit[static_cast<std::size_t>(i - died)]);
    }

  private:
    struct Unit {
        platform::Ref<platform::SceneObject> object;
        int hp = 0;
        bool down = false;
    };

    Unit& unit(platform::SceneObject& o, int hp) {
        for (Unit& u : units_)
            if (u.object.get() == &o) return u;
        units_.push_back({o.ref(), hp, false});
        return units_.back();
    }
    void readObjectives(int& left, int& progress) const {
        platform::SceneObject* o = objectives_.get();
        platform::LogicComponent* c = o ? o->findComponent("ObjectiveHandler") : nullptr;
        if (!c) return;
        left = intField(*c, "Enemies").value_or(left);
        progress = intField(*c, "Progress").value_or(progress);
    }
    int gunShots() const {
        int n = 0;
        for (const auto& g : guns_)
            if (const platform::SniperGun* gun = g.get()) n += gun->shots();
        return n;
    }

    platform::Ref<platform::SceneObject> player_;
    platform::Ref<platform::SceneObject> objectives_;
    std::vector<platform::Ref<platform::SniperGun>> guns_;
    std::vector<Unit> units_;
    int shots_ = 0;
    int enemiesLeft_ = 0, progress_ = 0;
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
    PlaytestFolder folder(setup.folder);
    if (folder.path().empty()) {
        error = "cannot make a folder for the attempt's save" +
                (setup.folder.empty() ? std::string() : " in " + setup.folder.string());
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
    const std::optional<bot::SkillLevel> skill = bot::skillNamed(setup.skill);
    if (!skill) {
        error = "unknown skill \"" + setup.skill + "\"";
        return r;
    }
    bot::Bot player(plan, bot::Skill::of(*skill), setup.seed);

    // The frame loop of a bot's run, as `play` has it, with the harness looking on after each frame.
    platform::StaticsRegistry::instance().resetAll();
    if (error = engine.loadSceneNow(0); !error.empty()) return r;
    botrun::Driver driver;
    view::ViewBuilder eyes;
    view::View seen;
    bot::Hands hands;
    LevelWatch watch;
    int serial = -1;
    bool inLevel = false;
    double levelStart = 0.0;
    for (std::int64_t frame = 0; !player.finished() && !engine.hasQuit(); ++frame) {
        if (engine.scenes().sceneSerial() != serial) {
            serial = engine.scenes().sceneSerial();
            inLevel = isLevelScene(engine.scene().name());
            if (inLevel) watch.arrived(engine.scene(), engine.clock().time());
            if (inLevel) levelStart = engine.clock().time();
        }
        // The bot looks every few frames, as in `play`; its hands rest between looks.
        if (frame % botrun::Campaign::kGlanceFrames == 0) {
            eyes.build(engine, engine.input().screen(), seen);
            botrun::Campaign::decide(engine, seen, botrun::Campaign::kGlanceFrames * kStep, player, driver, hands);
        } else {
            hands.clear();
        }
        if (!player.results().empty() || player.finished()) break;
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

/*
 * Reads a scene file into a Scene, or gives null and a list of errors. load() and loadText() each
 * parse their input under the same size limit and meet in fromJson(). There SceneReader fills the
 * scene with its screen, assets, sky and prefabs, then ObjectBuilder builds the objects and sets
 * their fields, and each stored prefab is built once as a check. The steps share one error list,
 * and the scene is returned only if that list has not grown. Their order matters, because later
 * steps look up what earlier ones put into the scene.
 */
#include "platform/data/SceneFile.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/FieldJson.hpp"
#include "platform/data/JsonReader.hpp"
#include "platform/data/ObjectBuilder.hpp"

namespace platform {

using nlohmann::json;

namespace {

// Reads the parts of a scene file around its objects: the name, screen, assets, sky and prefabs.
class SceneReader {
  public:
    // Keeps references to the scene and the error list, so both must outlive the reader. Errors
    // already in the list do not count towards its cap.
    SceneReader(const std::string& file, Scene& scene, std::vector<std::string>& errors)
        : at_(file + ": "), scene_(scene), errors_(errors), firstError_(errors.size()) {}

    void screen(const json& v) {
        glm::vec2 size{0.0f};
        std::vector<std::string> problems;
        setFieldFromJson(fieldRef(size), v, FieldContext{}, true, problems);
        for (const auto& p : problems) error("screen: " + p);
        // Stops before the range test, since after a problem size may still hold the zeros it
        // started with and would draw a second, misleading error.
        if (!problems.empty()) return;
        // Both sides must be above 0: [1280, 0] is refused and the scene keeps the screen it had.
        if (size.x <= 0.0f || size.y <= 0.0f) return error("screen: expects a width and a height above 0");
        scene_.setScreen(size);
    }

    void assets(const json& v) {
        if (!v.is_object()) return error("assets: expects an object, found " + describeJson(v));
        // nlohmann::json walks an object's keys in sorted order, so materials are read before
        // textures however the file orders them. That is why materials() registers the textures it
        // names by itself.
        for (const auto& [key, value] : v.items()) {
            if (key == "clips")
                names(value, "assets.clips", AssetKind::Clip);
            else if (key == "textures")
                textures(value);
            else if (key == "skies")
                names(value, "assets.skies", AssetKind::Sky);
            else if (key == "fonts")
                names(value, "assets.fonts", AssetKind::Font);
            else if (key == "materials")
                materials(value);
            else
                error("assets: unknown key \"" + key + "\"");
        }
    }

    void sky(const json& v) {
        if (!v.is_string()) return error("sky: expects the name of a sky, found " + describeJson(v));
        // Finds only skies already registered, so assets() must have run before this.
        Sky* sky = scene_.asset<Sky>(v.get<std::string>());
        if (!sky) return error("sky: no sky named " + v.get<std::string>() + " among assets.skies");
        scene_.setSky(sky);
    }

    // Stores each prefab; they are checked by building them once the scene's objects exist.
    std::vector<std::string> prefabs(const json& v) {
        // Holds only the names that reached the scene; a rejected entry is left out, so fromJson()
        // does not try to build it.
        std::vector<std::string> stored;
        if (!v.is_object()) {
            error("prefabs: expects an object of prefabs by name, found " + describeJson(v));
            return stored;
        }
        for (const auto& [name, definition] : v.items()) {
            if (name.empty()) {
                error("prefabs: a prefab needs a name");
                continue;
            }
            if (!definition.is_object()) {
                error("prefab " + name + ": expects an object, found " + describeJson(definition));
                continue;
            }
            Prefab prefab{name, definition};
            // A tag that is not a string is passed over here without an error, because building
            // the prefab checks the same key and reports it.
            if (auto tag = definition.find("tag"); tag != definition.end() && tag->is_string())
                prefab.tag = tag->get<std::string>();
            scene_.addPrefab(std::move(prefab));
            // Uses the key and not prefab.name, which has just been moved from.
            stored.push_back(name);
        }
        return stored;
    }

  private:
    // Capped as the object builder caps its own, so that no file makes an endless list.
    void error(const std::string& message) {
        // The list's length is the only state, so no flag is needed: counts 0 to 99 store the
        // message, count 100 stores the closing line, and from 101 on nothing is added. The count
        // is taken before the push, so one call cannot do both.
        const std::size_t count = errors_.size() - firstError_;
        if (count < ObjectBuilder::kMaxErrors) errors_.push_back(at_ + message);
        if (count == ObjectBuilder::kMaxErrors)
            errors_.push_back(at_ + "more than " + std::to_string(ObjectBuilder::kMaxErrors) +
                              " errors; the rest of the file is not checked");
    }

    // A texture is a name, or {"name": ..., "size": [width, height]} where its size matters.
    void textures(const json& v) {
        if (!v.is_array()) return error("assets.textures: expects an array of names, found " + describeJson(v));
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string label = "assets.textures[" + std::to_string(i) + "]";
            const json& t = v[i];
            // A plain name registers the texture without touching its width or height.
            if (t.is_string() && !t.get_ref<const std::string&>().empty()) {
                scene_.addAsset(AssetKind::Texture, t.get_ref<const std::string&>());
                continue;
            }
            // The order of the tests matters: reading a missing key of a const object with [] is
            // not allowed, so contains() comes first. Two entries, with both keys present, also
            // rules out any extra key.
            const bool shaped = t.is_object() && t.size() == 2 && t.contains("name") && t.contains("size") &&
                                t["name"].is_string() && !t["name"].get<std::string>().empty() &&
                                t["size"].is_array() && t["size"].size() == 2;
            if (!shaped) {
                error(label + ": expects a name or {\"name\": ..., \"size\": [width, height]}, found " +
                      describeJson(t));
                continue;
            }
            std::string why;
            // The height is read only once the width is good, so why tells of the first failure:
            // ["a", 32] stops at "a", and [64, "b"] fails on "b". In [-1, 64] both convert, and
            // the test for values below 0 refuses it.
            auto w = toInt32(t["size"][0], &why);
            auto h = w ? toInt32(t["size"][1], &why) : std::nullopt;
            if (!w || !h || *w < 0 || *h < 0) {
                error(label + ".size: expects two whole numbers of pixels, 0 or more" +
                      (why.empty() ? "" : ": " + why));
                continue;
            }
            // The cast is unchecked and relies on the kind passed to addAsset() matching the type;
            // change both together.
            auto* texture = static_cast<Texture*>(scene_.addAsset(AssetKind::Texture, t["name"].get<std::string>()));
            texture->width = *w;
            texture->height = *h;
        }
    }

    // Shared by clips, skies and fonts, which are plain lists of names. A bad entry is reported by
    // its index and the others are still added.
    void names(const json& v, const std::string& label, AssetKind kind) {
        if (!v.is_array()) return error(label + ": expects an array of names, found " + describeJson(v));
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i].is_string() && !v[i].get_ref<const std::string&>().empty())
                scene_.addAsset(kind, v[i].get_ref<const std::string&>());
            else
                error(label + "[" + std::to_string(i) + "]: expects a name, found " + describeJson(v[i]));
        }
    }

    void materials(const json& v) {
        if (!v.is_object())
            return error("assets.materials: expects an object of materials by name, found " + describeJson(v));
        for (const auto& [name, m] : v.items()) {
            const std::string label = "assets.materials." + name;
            if (name.empty()) {
                error("assets.materials: a material needs a name");
                continue;
            }
            if (!m.is_object()) {
                error(label + ": expects {\"mainTexture\": ..., \"textures\": {...}, \"color\": [r, g, b, a]}, found " +
                      describeJson(m));
                continue;
            }
            // Registered before its keys are checked, so a material with a bad key is still in the
            // scene while the rest of the file is read.
            auto* material = static_cast<Material*>(scene_.addAsset(AssetKind::Material, name));
            for (const auto& [key, value] : m.items()) {
                if (key == "mainTexture") {
                    if (!value.is_string() || value.get<std::string>().empty()) {
                        error(label + ".mainTexture: expects the name of a texture, found " + describeJson(value));
                        continue;
                    }
                    material->mainTexture = value.get<std::string>();
                    // A texture named by a material is registered here, so it need not be listed
                    // under assets.textures as well.
                    scene_.addAsset(AssetKind::Texture, material->mainTexture);
                } else if (key == "textures") {
                    textureProperties(label, *material, value);
                } else if (key == "color") {
                    std::vector<std::string> problems;
                    // Writes straight into the material, even if a later part of the value is bad.
                    // That does no harm, as the error makes fromJson() drop the whole scene.
                    setFieldFromJson(fieldRef(material->color), value, FieldContext{}, true, problems);
                    for (const auto& p : problems) error(label + ".color: " + p);
                } else {
                    error(label + ": unknown key \"" + key + "\"");
                }
            }
        }
    }

    // Named texture properties besides the main one: {"_Illum": "glow"}.
    void textureProperties(const std::string& label, Material& material, const json& v) {
        if (!v.is_object())
            return error(label + ".textures: expects an object of texture names by property, found " + describeJson(v));
        for (const auto& [property, texture] : v.items()) {
            if (!texture.is_string() || texture.get<std::string>().empty()) {
                error(label + ".textures." + property + ": expects the name of a texture, found " +
                      describeJson(texture));
                continue;
            }
            // Keeps the texture's name under its property, then registers the texture just as for
            // mainTexture.
            material.setTexture(property, texture.get<std::string>());
            scene_.addAsset(AssetKind::Texture, texture.get<std::string>());
        }
    }

    std::string at_;
    Scene& scene_;
    std::vector<std::string>& errors_;
    std::size_t firstError_;
};

// Must list the same keys that fromJson() looks up. A key added there but not here would be read
// and also reported as unknown, which fails the load.
bool knownTopKey(const std::string& key) {
    for (const char* k : {"scene", "screen", "assets", "sky", "prefabs", "objects"})
        if (key == k) return true;
    return false;
}

// Used both for the check at load and for real copies, so the two apply the same rules. Each call
// has its own ObjectBuilder, so one prefab's errors do not use up the next one's cap.
std::shared_ptr<SceneObject> buildPrefabChecked(Scene& scene, const Prefab& prefab, const std::string& file,
                                                std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    ObjectBuilder builder(file + ": prefab ", errors);
    // The forced name makes the label and parent path needless: a prefab "Coin" in level.json
    // gives errors that start "level.json: prefab Coin: ".
    auto root = builder.build(prefab.definition, "", "", prefab.name);
    if (!root) return nullptr;
    // Paths inside a prefab start at its root; full paths still reach the scene's objects.
    builder.setFields(FieldContext{&scene, root.get()});
    // A root built with errors is dropped, so the caller gets a whole prefab or null.
    return errors.size() == before ? root : nullptr;
}

} // namespace

std::unique_ptr<Scene> SceneFile::load(EngineContext& engine, const std::filesystem::path& file,
                                       const std::string& name, int buildIndex, std::vector<std::string>& errors) {
    JsonResult parsed = readJsonFile(file, kMaxSceneFileBytes);
    if (!parsed.ok()) {
        errors.push_back(parsed.error);
        return nullptr;
    }
    return fromJson(engine, parsed.value, file.string(), name, buildIndex, errors);
}

std::unique_ptr<Scene> SceneFile::loadText(EngineContext& engine, std::string_view text, const std::string& source,
                                           const std::string& name, int buildIndex, std::vector<std::string>& errors) {
    // Checked here because parseJson() is given no limit. Text of exactly the limit is accepted.
    if (text.size() > kMaxSceneFileBytes) {
        errors.push_back(source + ": larger than " + sizeText(kMaxSceneFileBytes));
        return nullptr;
    }
    JsonResult parsed = parseJson(text, source);
    if (!parsed.ok()) {
        errors.push_back(parsed.error);
        return nullptr;
    }
    return fromJson(engine, parsed.value, source, name, buildIndex, errors);
}

std::unique_ptr<Scene> SceneFile::fromJson(EngineContext& engine, const json& j, const std::string& fileName,
                                           const std::string& name, int buildIndex, std::vector<std::string>& errors) {
    // The caller's list may already hold errors; success is judged by growth from here, not by the
    // list being empty.
    const std::size_t before = errors.size();
    if (!j.is_object()) {
        errors.push_back(fileName + ": a scene file is an object with \"objects\", found " + describeJson(j));
        return nullptr;
    }
    for (const auto& [key, value] : j.items())
        if (!knownTopKey(key)) errors.push_back(fileName + ": unknown key \"" + key + "\"");

    // With name empty, a file that says "Menu" gives the scene that name. With name "Menu", the
    // file may leave the key out or repeat it exactly; "menu" is an error.
    std::string sceneName = name;
    if (auto it = j.find("scene"); it != j.end()) {
        if (!it->is_string()) {
            errors.push_back(fileName + ": scene: expects the scene's name, found " + describeJson(*it));
        } else if (name.empty()) {
            sceneName = it->get<std::string>();
        } else if (it->get<std::string>() != name) {
            errors.push_back(fileName + ": scene: the file names its scene \"" + it->get<std::string>() +
                             "\" but the build list calls it \"" + name + "\"");
        }
    }

    auto scene = std::make_unique<Scene>(engine, sceneName, buildIndex);
    // Kept because buildPrefab() later starts its errors with scene.file().
    scene->setFile(fileName);
    SceneReader reader(fileName, *scene, errors);
    if (auto it = j.find("screen"); it != j.end()) reader.screen(*it);
    if (auto it = j.find("assets"); it != j.end()) reader.assets(*it);
    if (auto it = j.find("sky"); it != j.end()) reader.sky(*it);
    std::vector<std::string> prefabNames;
    if (auto it = j.find("prefabs"); it != j.end()) prefabNames = reader.prefabs(*it);

    // Objects first, fields after: a reference may name an object further down the file.
    ObjectBuilder builder(fileName + ": ", errors);
    // With 100 errors so far the objects are still built; with 101 they are skipped. A reader that
    // hit its cap has added 101, its closing line included, so it always stops here.
    if (auto it = j.find("objects"); it != j.end() && errors.size() - before <= ObjectBuilder::kMaxErrors)
        for (auto& root : builder.buildAll(*it, "objects", "")) scene->addRoot(std::move(root));
    // The roots are in the scene by now, so references can be looked up there. With no objects
    // built the queue is empty and this does nothing.
    builder.setFields(FieldContext{scene.get(), nullptr});

    // Each prefab is built once into a throwaway copy, so its errors show now and not at
    // instantiate.
    for (const auto& prefabName : prefabNames) {
        if (errors.size() - before > ObjectBuilder::kMaxErrors) break; // enough said already
        // The result is thrown away; only the errors it adds matter. It runs after the roots are
        // added because a prefab's full paths may name them.
        if (const Prefab* prefab = scene->prefab(prefabName)) buildPrefabChecked(*scene, *prefab, fileName, errors);
    }

    // One error anywhere is enough to refuse the file; the half-built scene is destroyed on
    // return.
    if (errors.size() != before) return nullptr;
    return scene;
}

// Builds anew from the definition on each call, with the full checks, so copies share no objects.
std::shared_ptr<SceneObject> SceneFile::buildPrefab(Scene& scene, const Prefab& prefab,
                                                    std::vector<std::string>& errors) {
    return buildPrefabChecked(scene, prefab, scene.file(), errors);
}

} // namespace platform

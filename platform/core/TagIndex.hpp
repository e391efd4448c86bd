#pragma once
// The scene's objects by tag, each tag's list in the order the objects joined the scene, so a
// tag look-up does not walk the scene. An object knows its slot, so leaving is constant time;
// a list is compacted once half of it has left, so a large teardown stays linear. Each list also
// counts its objects that are active in the hierarchy, so a crowd of spawners that each count
// their tag every tick costs a look-up apiece, not a walk of the crowd.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

// The objects of one tag, in joining order, skipping the places of those that have left.
class TaggedObjects {
  public:
    class iterator {
      public:
        iterator(SceneObject* const* at, SceneObject* const* end) : at_(at), end_(end) { skip(); }
        SceneObject* operator*() const { return *at_; }
        iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

      private:
        void skip() {
            while (at_ != end_ && !*at_) ++at_;
        }
        SceneObject* const* at_;
        SceneObject* const* end_;
    };

    TaggedObjects() = default;
    TaggedObjects(SceneObject* const* first, SceneObject* const* last) : first_(first), last_(last) {}
    iterator begin() const { return {first_, last_}; }
    iterator end() const { return {last_, last_}; }

  private:
    SceneObject* const* first_ = nullptr;
    SceneObject* const* last_ = nullptr;
};

class TagIndex {
  public:
    void add(SceneObject& object);
    void remove(SceneObject& object);
    // Moves `object` from the list of `oldTag` to that of its tag now.
    void retag(SceneObject& object, std::string_view oldTag);
    // The object became active or inactive in the hierarchy (or was destroyed).
    void activeChanged(SceneObject& object);
    // Every object with that tag, in joining order, active or not.
    TaggedObjects find(std::string_view tag) const;
    // How many of them are active in the hierarchy.
    std::size_t countActive(std::string_view tag) const;
    // The same count as the index keeps it, up to date from now on and valid while the index
    // lives: what counts a tag at every tick reads it without a look-up.
    const std::size_t& activeCount(std::string_view tag);

  private:
    struct List {
        std::vector<SceneObject*> objects;
        std::size_t gone = 0;
        std::size_t active = 0;
    };
    static bool holds(const List& list, const SceneObject& object);
    void removeFrom(List& list, SceneObject& object);

    std::map<std::string, List, std::less<>> lists_;
};

} // namespace platform

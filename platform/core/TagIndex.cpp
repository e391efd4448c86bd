/*
 * Files each object under its tag as a plain pointer and notes the list position in the object
 * itself. Leaving nulls that position, so the others keep their order and slots until compaction.
 * A tag change between add and remove has to go through retag, which needs the old tag to find the
 * list.
 */
#include "platform/core/TagIndex.hpp"

#include "platform/core/SceneObject.hpp"

namespace platform {

void TagIndex::add(SceneObject& object) {
    auto it = lists_.find(object.tag());
    if (it == lists_.end()) it = lists_.emplace(object.tag(), List{}).first;
    object.tagSlot_ = it->second.objects.size();
    it->second.objects.push_back(&object);
}

void TagIndex::remove(SceneObject& object) {
    if (auto it = lists_.find(object.tag()); it != lists_.end()) removeFrom(it->second, object);
}

void TagIndex::retag(SceneObject& object, std::string_view oldTag) {
    if (auto it = lists_.find(oldTag); it != lists_.end()) removeFrom(it->second, object);
    add(object);
}

TaggedObjects TagIndex::find(std::string_view tag) const {
    auto it = lists_.find(tag);
    if (it == lists_.end()) return {};
    const auto& objects = it->second.objects;
    return {objects.data(), objects.data() + objects.size()};
}

void TagIndex::removeFrom(List& list, SceneObject& object) {
    const std::size_t slot = object.tagSlot_;
    if (slot >= list.objects.size() || list.objects[slot] != &object) return;
    list.objects[slot] = nullptr;
    // Of 8 places, the fourth departure compacts: 4 * 2 is not below 8. Survivors get new slots
    // here, so ranges taken from find earlier no longer hold.
    if (++list.gone * 2 < list.objects.size()) return;
    std::size_t kept = 0;
    for (SceneObject* o : list.objects)
        if (o) {
            o->tagSlot_ = kept;
            list.objects[kept++] = o;
        }
    list.objects.resize(kept);
    list.gone = 0;
}

} // namespace platform

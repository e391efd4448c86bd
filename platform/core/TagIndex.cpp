/*
 * Keeps a list of object pointers per tag and a count of the active ones. The object carries its
 * slot and whether it was counted; add sets both and later calls compare against them, so
 * reporting the same state twice to activeChanged changes nothing. An object that leaves turns its
 * place to null until removeFrom compacts the list. A range from find points straight into the
 * vector, so it holds only until an add or a compaction.
 */
#include "platform/core/TagIndex.hpp"

#include "platform/core/SceneObject.hpp"

namespace platform {

void TagIndex::add(SceneObject& object) {
    auto it = lists_.find(object.tag());
    if (it == lists_.end()) it = lists_.emplace(object.tag(), List{}).first;
    object.tagSlot_ = it->second.objects.size();
    it->second.objects.push_back(&object);
    object.tagCounted_ = object.activeInHierarchy();
    if (object.tagCounted_) ++it->second.active;
}

void TagIndex::activeChanged(SceneObject& object) {
    auto it = lists_.find(object.tag());
    if (it == lists_.end() || !holds(it->second, object)) return;
    const bool now = object.activeInHierarchy();
    if (now == object.tagCounted_) return;
    object.tagCounted_ = now;
    if (now)
        ++it->second.active;
    else
        --it->second.active;
}

void TagIndex::remove(SceneObject& object) {
    if (auto it = lists_.find(object.tag()); it != lists_.end()) removeFrom(it->second, object);
}

// The object must already carry its new tag, since add files it under tag(); the old list is
// reachable only through oldTag.
void TagIndex::retag(SceneObject& object, std::string_view oldTag) {
    if (auto it = lists_.find(oldTag); it != lists_.end()) removeFrom(it->second, object);
    add(object);
}

std::size_t TagIndex::countActive(std::string_view tag) const {
    auto it = lists_.find(tag);
    return it == lists_.end() ? 0 : it->second.active;
}

const std::size_t& TagIndex::activeCount(std::string_view tag) {
    auto it = lists_.find(tag);
    if (it == lists_.end()) it = lists_.emplace(std::string(tag), List{}).first;
    return it->second.active;
}

// A slot may be left over from another list, so the place must also point back at the object.
bool TagIndex::holds(const List& list, const SceneObject& object) {
    return object.tagSlot_ < list.objects.size() && list.objects[object.tagSlot_] == &object;
}

TaggedObjects TagIndex::find(std::string_view tag) const {
    auto it = lists_.find(tag);
    if (it == lists_.end()) return {};
    const auto& objects = it->second.objects;
    return {objects.data(), objects.data() + objects.size()};
}

void TagIndex::removeFrom(List& list, SceneObject& object) {
    if (!holds(list, object)) return;
    if (object.tagCounted_) --list.active;
    object.tagCounted_ = false;
    list.objects[object.tagSlot_] = nullptr;
    // Of 4 places, the first to leave stays a gap (2 < 4); the second (4 < 4 fails) starts the
    // compaction.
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

/*
 * Steps through a list of scene objects so that a single one is active, and writes its index to
 * the store at each step. onBegin switches the objects off, loads the unlock limit and shows item
 * 0. After that, arrow keys and bound operations go through ShowID, which wraps the index, swaps
 * the objects and saves. Loading a neighbouring scene relies on this scene's place in the build
 * order.
 */
#include "frontend/HorseSelection.hpp"

#include "frontend/ButtonClick.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/SavedKeys.hpp"

namespace game {

void HorseSelection::describe(platform::FieldVisitor& v) {
    v.required("buttonSound", buttonSound, "Clip of the buttons");
    v.required("GOList", GOList, "The items, one shown at a time");
    v.required("nextbtn", nextbtn, "Button to go on, shown for unlocked items");
    v.required("textselect", textselect, "Caption cleared when an unlocked item is shown");
    v.runtime("_currentID", _currentID, "Index of the item shown");
    v.runtime("levelOpen", levelOpen, "Highest unlocked item index, from \"Playerselect1\"");
}

void HorseSelection::onBegin() {
    nextKey_ = input().id(kNextKey);
    previousKey_ = input().id(kPreviousKey);
    MainMenu::mainmenufirst = true;
    keys::write(store(), keys::SelectedHorse, 0);
    clock().setTimeScale(1.0f);
    // The scene may have several items active, and ShowID hides just the one at _currentID, so the
    // whole list is switched off first.
    for (int i = 0; i < static_cast<int>(GOList.size()); ++i) setItemShown(i, false);
    // Must come before ShowID, which compares against levelOpen. The correction keeps it within 0
    // to 3: a stored -2 becomes 0, 2 stays 2, and 7 becomes 3.
    levelOpen = keys::correctStored(store(), keys::Playerselect1, keys::kPlayerselectCorrection);
    ShowID(0);
}

// The two keys are tested independently, so pressing both in one frame steps forward and back and
// ends on the same item.
void HorseSelection::onTick() {
    if (input().keyDown(nextKey_)) {
        ShowNext();
        playClick(*this, buttonSound);
    }
    if (input().keyDown(previousKey_)) {
        playClick(*this, buttonSound);
        ShowPrevious();
    }
}

void HorseSelection::setItemShown(int index, bool shown) {
    // An index outside the list (an empty list, a bound call with a stray number) shows nothing.
    if (index < 0 || index >= static_cast<int>(GOList.size())) return;
    GOList[static_cast<std::size_t>(index)]->setActive(shown);
}

// With four items, stepping on from 3 asks for 4 and gets 0, and stepping back from 0 asks for -1
// and gets 3.
void HorseSelection::ShowID(int id) {
    const int count = static_cast<int>(GOList.size());
    // Steps of one wrap at the ends; a stray number past the end starts over too.
    if (id >= count)
        id = 0;
    else if (id < 0)
        id = count - 1;
    // _currentID still names the old item here, so hiding must come before the assignment. Asking
    // for the item already on show hides it and shows it again.
    setItemShown(_currentID, false);
    _currentID = id;
    // Locked items leave the next button and the caption as they were.
    if (id <= levelOpen) {
        nextbtn->setActive(true);
        textselect->text.clear();
    }
    setItemShown(_currentID, true);
    // The index is stored whether or not the item is unlocked.
    keys::write(store(), keys::SelectedHorse, _currentID);
    // Read back from the store, so the log shows what was saved and not just the member.
    log(std::to_string(keys::read(store(), keys::SelectedHorse)));
}

void HorseSelection::ShowNext() {
    playClick(*this, buttonSound);
    ShowID(_currentID + 1);
}

void HorseSelection::ShowPrevious() {
    playClick(*this, buttonSound);
    ShowID(_currentID - 1);
}

void HorseSelection::ButtonBack() {
    playClick(*this, buttonSound);
    scenes().load(scene().buildIndex() - 1);
}

void HorseSelection::ButtonNexLevel() {
    playClick(*this, buttonSound);
    scenes().load(scene().buildIndex() + 1);
}

} // namespace game

using game::HorseSelection;
using platform::op;
// ShowID alone takes an argument, so a caller can pass an arbitrary index; 9 with four items shows
// item 0.
FS_REGISTER_COMPONENT(
    HorseSelection, "Item selection screen: one item shown at a time, stored as it is shown",
    op<&HorseSelection::ShowNext>("ShowNext", "Shows the next item, wrapping round"),
    op<&HorseSelection::ShowPrevious>("ShowPrevious", "Shows the previous item, wrapping round"),
    op<&HorseSelection::ButtonBack>("ButtonBack", "Loads the scene before this one"),
    op<&HorseSelection::ButtonNexLevel>("ButtonNexLevel", "Loads the scene after this one"),
    op<&HorseSelection::ShowID>("ShowID", "Shows the item with this index (wrapping at the ends) and stores it"))

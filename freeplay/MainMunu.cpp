/*
 * Draws the pause menu and applies its choices to the player, the stored game type and the NPC
 * groups. onBegin prepares everything and leaves the component disabled; nothing in this code
 * enables it again. Each drawing pass makes sure the styles exist, works out the sizes and then
 * draws the buttons, in that order, since each step uses the one before. Presses act within the
 * pass, except Resume Game, which leaves a flag for onTick. A chosen game type travels through the
 * store: pickGameType writes it and chooseNpcGroup reads it when the component next begins.
 */
#include "freeplay/MainMunu.hpp"

#include <cmath>
#include <string>

#include "frontend/SavedKeys.hpp"
#include "platform/packages/ShooterFramework.hpp"

namespace game {

namespace {
const glm::vec4 kWhite{1.0f};
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// To the nearest whole number, an exact half to the even neighbour.
int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

// Resting and pressed text share one colour, so only hovering stands out.
void setColours(platform::GuiStyle& style, const glm::vec4& normalAndActive, const glm::vec4& hover) {
    style.normalTextColor = style.activeTextColor = normalAndActive;
    style.hoverTextColor = hover;
}
} // namespace

void MainMunu::describe(platform::FieldVisitor& v) {
    v.runtime("player", player, "The shooter framework's player");
    v.scene("useMainMenu", useMainMenu, "The menu can be opened at all");
    v.scene("scaleWithScreenSize", scaleWithScreenSize, "Scale fonts and buttons with the screen");
    v.scene("NpcGroups", NpcGroups, "NPC group of each game type: story, faction war, wave survival");
    v.scene("font", font, "Font of the menu");
    v.scene("GuiTint", GuiTint, "Tint of the whole menu");
    v.scene("btnTextColor", btnTextColor, "Button text colour");
    v.scene("btnActiveTextColor", btnActiveTextColor, "Text colour of a button that is on");
    v.runtime("initSyles", initSyles, "The styles have been built");
    v.scene("fontSizeScaled", fontSizeScaled, "Button font size, a fraction of the screen width (scaled mode)");
    v.scene("titleFontSizeScaled", titleFontSizeScaled,
            "Title font size, a fraction of the screen width (scaled mode)");
    v.scene("fontSize", fontSize, "Button font size (fixed mode)");
    v.scene("titleFontSize", titleFontSize, "Title font size (fixed mode)");
    v.scene("menuPosV", menuPosV, "Top of the first button row, a fraction of the screen height");
    v.scene("menuPosH", menuPosH, "Centre of the two button columns, a fraction of the screen width");
    v.scene("buttonHeight", buttonHeight, "Button height in pixels (fixed mode)");
    v.scene("buttonWidth", buttonWidth, "Button width in pixels (fixed mode)");
    v.scene("buttonHeightScaled", buttonHeightScaled, "Button height, a fraction of the screen height (scaled mode)");
    v.scene("buttonWidthScaled", buttonWidthScaled, "Button width, a fraction of the screen width (scaled mode)");
    v.runtime("buttonHeightAmt", buttonHeightAmt, "Button height used this pass");
    v.runtime("buttonWidthAmt", buttonWidthAmt, "Button width used this pass");
    v.scene("buttonSpacing", buttonSpacing, "Gap between buttons and around the box, pixels");
    v.runtime("buttonV", buttonV, "Top of the first button row, pixels");
    v.runtime("buttonH", buttonH, "Left edge of the left button column, pixels");
    v.runtime("resumePress", resumePress, "Resume Game was pressed; acted on at the next tick");
    v.runtime("aSource", aSource, "Audio source of the button sounds");
    v.scene("buttonClickFx", buttonClickFx, "Clip of a plain button");
    v.scene("buttonFxVol", buttonFxVol, "Volume of a plain button's clip");
    v.scene("invulClickFx", invulClickFx, "Clip of switching invulnerability on");
    v.scene("invulFxVol", invulFxVol, "Volume of the invulnerability toggle's clip");
    v.scene("giveAllClickFx", giveAllClickFx, "Clip of the all-weapons button");
    v.scene("giveAllFxVol", giveAllFxVol, "Volume of the all-weapons button's clip");
    v.scene("beepClickFx", beepClickFx,
            "Clip of switching an option off, and of a game-type button that is not available");
    v.scene("beepFxVol", beepFxVol, "Volume of that clip");
    v.runtime("toggleButtonStyle1", toggleButtonStyle1, "Style of the Invulnerable toggle");
    v.runtime("toggleButtonStyle2", toggleButtonStyle2, "Style of the Hunger and Thirst toggle");
    v.runtime("toggleButtonStyle3", toggleButtonStyle3, "Style of the Free Aim Zooming toggle");
    v.runtime("mainButtonSyle", mainButtonSyle, "Style of the plain buttons");
    v.runtime("mapButtonStyle", mapButtonStyle, "Style of the game-type buttons");
    v.runtime("npcGoupsNull", npcGoupsNull,
              "NpcGroups is empty or lacks one of its first three entries: game-type buttons only beep");
    v.runtime("titleStyle", titleStyle, "Style of the title");
    v.runtime("hungerThirstActive", hungerThirstActive, "Hunger and thirst are on");
}

void MainMunu::onBegin() {
    player = platform::refTo(platform::ShooterFramework::findPlayer(scene()));
    auto* source = object().addComponent<platform::AudioSource>();
    // A spatial blend of 0 plays the sounds flat, with no falloff by distance from the menu's
    // object.
    source->spatialBlend = 0.0f;
    source->volume = 1.0f;
    source->playOnAwake = false;
    aSource = platform::refTo(source);
    // Reads the player found above, so the scene must already hold one when this component begins.
    // The thirst flag alone sets the starting state of the joint hunger and thirst option.
    hungerThirstActive = player->thirstEnabled;
    // Must run before the first drawing pass, because createStyles greys the game-type buttons by
    // the flag set here.
    chooseNpcGroup();
    setEnabled(false);
}

// Runs once, from onBegin, so a game type stored later has no effect on the groups until the
// component begins again.
void MainMunu::chooseNpcGroup() {
    // One or two groups cannot serve three game types: treated as none at all.
    npcGoupsNull = NpcGroups.size() < kGameTypes;
    // Only the first three slots have to be filled. Later ones may be empty, which is why the loop
    // that switches groups off tests each entry.
    for (int i = 0; i < kGameTypes && !npcGoupsNull; ++i)
        if (!NpcGroups[static_cast<std::size_t>(i)]) npcGoupsNull = true;
    if (npcGoupsNull) return;
    // Everything goes off first, so that exactly one group is active afterwards, whatever the
    // scene had switched on.
    for (auto& group : NpcGroups)
        if (group) group->setActive(false);
    int gameType = keys::read(store(), keys::GameType);
    // A stored value may not fit this scene: with three groups, a 4 is logged and replaced by 0.
    if (gameType < 0 || gameType >= static_cast<int>(NpcGroups.size())) {
        log("MainMunu: no NPC group for the stored Game Type " + std::to_string(gameType) + "; story mode's is used");
        gameType = 0;
    }
    NpcGroups[static_cast<std::size_t>(gameType)]->setActive(true);
}

void MainMunu::onTick() {
    if (!resumePress) return;
    clock().setTimeScale(player->menuTime);
    // Cleared before the menu is disabled; left set, it would close the menu again on the first
    // tick after the next opening.
    resumePress = false;
    player->paused = false;
    player->menuDisplayed = false;
    setEnabled(false);
}

// All button sounds share one source, so each press replaces the clip and volume of the one
// before.
void MainMunu::PlayButtonFx(platform::AudioClip* clip, float vol) {
    aSource->volume = vol;
    aSource->clip = clip;
    aSource->play();
}

void MainMunu::onDrawGui() {
    platform::Gui& gui = engine().gui();
    gui.setColor(GuiTint);
    // Built only once, so the colours that the toggles change later survive from pass to pass.
    if (!initSyles) {
        createStyles(gui);
        initSyles = true;
    }
    // Repeated every pass, so a changed btnTextColor reaches the plain buttons at once, while the
    // game-type buttons keep the colours of the first pass.
    setColours(mainButtonSyle, btnTextColor, kWhite);
    applySizes(gui.screen());
    drawButtons(gui);
}

// The styles are copies of the skin's, so recolouring or resizing them leaves the skin's own
// button and box alone.
void MainMunu::createStyles(platform::Gui& gui) {
    for (platform::GuiStyle* s :
         {&toggleButtonStyle1, &toggleButtonStyle2, &toggleButtonStyle3, &mainButtonSyle, &mapButtonStyle})
        *s = gui.skin().button;
    titleStyle = gui.skin().box;
    if (npcGoupsNull)
        mapButtonStyle.setTextColor(kGrey);
    else
        setColours(mapButtonStyle, btnTextColor, kWhite);
    // The styles carry the font too, so it holds whatever skin a later pass starts from.
    std::string fontName = font ? font->name : std::string();
    gui.skin().font = fontName;
    for (platform::GuiStyle* s :
         {&toggleButtonStyle1, &toggleButtonStyle2, &toggleButtonStyle3, &mainButtonSyle, &mapButtonStyle, &titleStyle})
        s->font = fontName;
    // Initial colours come from the current state, so options that are already on look so when the
    // menu first appears.
    optionColours(toggleButtonStyle1, player->invulnerable);
    optionColours(toggleButtonStyle3, player->freeAimZooming);
    optionColours(toggleButtonStyle2, hungerThirstActive);
}

// The colour is the only sign of an option's state, so each toggle must call this after a change.
void MainMunu::optionColours(platform::GuiStyle& style, bool on) const {
    style.setTextColor(on ? btnActiveTextColor : kGrey);
}

// Worked out afresh every pass, so scaled mode follows a change of screen size. On a screen 1920
// wide, a fontSizeScaled of 0.02 gives 38.4, rounded to 38.
void MainMunu::applySizes(glm::vec2 screen) {
    int buttonFont = fontSize;
    int titleFont = titleFontSize;
    if (scaleWithScreenSize) {
        buttonHeightAmt = screen.y * buttonHeightScaled;
        buttonWidthAmt = screen.x * buttonWidthScaled;
        buttonFont = roundToInt(screen.x * fontSizeScaled);
        titleFont = roundToInt(screen.x * titleFontSizeScaled);
    } else {
        buttonHeightAmt = buttonHeight;
        buttonWidthAmt = buttonWidth;
    }
    for (platform::GuiStyle* s :
         {&toggleButtonStyle1, &toggleButtonStyle2, &toggleButtonStyle3, &mainButtonSyle, &mapButtonStyle})
        s->fontSize = buttonFont;
    titleStyle.fontSize = titleFont;
    titleStyle.normalTextColor = kWhite;
}

void MainMunu::drawButtons(platform::Gui& gui) {
    const glm::vec2 screen = gui.screen();
    const float w = buttonWidthAmt, h = buttonHeightAmt, s = buttonSpacing;
    // Centres the gap between the columns on menuPosH: for a width of 1000, menuPosH 0.5, buttons
    // 200 wide and spacing 10, the left column spans 295 to 495 and the right one 505 to 705.
    buttonH = screen.x * menuPosH - w - 0.5f * s;
    buttonV = screen.y * menuPosV;
    // Holds a title row and five button rows with a gap on every side. With buttonV 200, height 30
    // and spacing 10 it runs from 160 to 400, and the last row ends at 390.
    const platform::Rect frame{buttonH - s, buttonV - h - s, 2.0f * w + 3.0f * s, 6.0f * (h + s)};
    gui.box(frame, "");
    gui.box({frame.x, frame.y, frame.width, h}, "Korvane - Main Menu", titleStyle);

    // Columns and rows count from 0 at the top left button; a step is one button plus one gap.
    auto at = [&](int column, int row) {
        return platform::Rect{buttonH + static_cast<float>(column) * (w + s),
                              buttonV + static_cast<float>(row) * (h + s), w, h};
    };
    // Only raises the flag, so the rest of this pass is drawn normally and the game resumes in
    // onTick.
    if (gui.button(at(0, 0), "Resume Game", mainButtonSyle)) {
        resumePress = true;
        PlayButtonFx(buttonClickFx, buttonFxVol);
    }
    if (gui.button(at(0, 1), "Restart Map", mainButtonSyle)) {
        platform::ShooterFramework::restartMap(*player);
        PlayButtonFx(buttonClickFx, buttonFxVol);
        // Disables just this component; the audio source is a separate one, so the click is not
        // cut off by it.
        setEnabled(false);
    }
    // The numbers are indices into NpcGroups, so they must keep to the order of its entries.
    if (gui.button(at(0, 2), "Story Mode", mapButtonStyle)) pickGameType(0);
    if (gui.button(at(0, 3), "Faction War", mapButtonStyle)) pickGameType(1);
    if (gui.button(at(0, 4), "Wave Survival", mapButtonStyle)) pickGameType(2);
    if (gui.button(at(1, 0), "Give All Weapons", mainButtonSyle)) {
        platform::ShooterFramework::giveAllWeaponsAndAmmo(*player);
        PlayButtonFx(giveAllClickFx, giveAllFxVol);
    }
    if (gui.button(at(1, 1), "Invulnerable", toggleButtonStyle1)) toggleInvulnerable();
    if (gui.button(at(1, 2), "Hunger and Thirst", toggleButtonStyle2)) toggleHungerThirst();
    if (gui.button(at(1, 3), "Free Aim Zooming", toggleButtonStyle3)) toggleFreeAim();
    if (gui.button(at(1, 4), "Exit Game", mainButtonSyle)) exitGame();
}

void MainMunu::pickGameType(int gameType) {
    // Without a usable set of groups the press changes neither the stored type nor the map.
    if (npcGoupsNull) {
        PlayButtonFx(beepClickFx, beepFxVol);
        return;
    }
    // Stored before the restart, so that the restarted map can read the new type. Picking the type
    // already in play restarts the map too.
    keys::write(store(), keys::GameType, gameType);
    platform::ShooterFramework::restartMap(*player);
    PlayButtonFx(buttonClickFx, buttonFxVol);
    setEnabled(false);
}

void MainMunu::toggleInvulnerable() {
    // The player's own flag decides the direction, so a change made to it outside the menu is
    // respected.
    if (player->invulnerable) {
        PlayButtonFx(beepClickFx, beepFxVol);
        player->invulnerable = false;
        optionColours(toggleButtonStyle1, false);
    } else {
        player->invulnerable = true;
        PlayButtonFx(invulClickFx, invulFxVol);
        optionColours(toggleButtonStyle1, true);
    }
}

void MainMunu::toggleHungerThirst() {
    // One flag stands for both needs, and each branch sets the two player fields together so that
    // they cannot part here.
    if (hungerThirstActive) {
        hungerThirstActive = false;
        player->hungerEnabled = false;
        player->thirstEnabled = false;
        PlayButtonFx(beepClickFx, beepFxVol);
        optionColours(toggleButtonStyle2, false);
    } else {
        PlayButtonFx(buttonClickFx, buttonFxVol);
        player->hungerEnabled = true;
        player->thirstEnabled = true;
        // Both meters start again from empty.
        platform::ShooterFramework::changeHunger(*player, -player->maxHungerPoints);
        platform::ShooterFramework::changeThirst(*player, -player->maxThirstPoints);
        hungerThirstActive = true;
        optionColours(toggleButtonStyle2, true);
    }
}

void MainMunu::toggleFreeAim() {
    platform::ShooterFramework::toggleFreeAimZooming(*player);
    // Read back after the framework's toggle, so sound and colour follow the state the player
    // really ended in.
    bool on = player->freeAimZooming;
    PlayButtonFx(on ? buttonClickFx : beepClickFx, on ? buttonFxVol : beepFxVol);
    optionColours(toggleButtonStyle3, on);
}

void MainMunu::exitGame() {
    // Goes back to story mode before quitting, so the next session does not start in the type last
    // picked.
    keys::write(store(), keys::GameType, 0);
    PlayButtonFx(buttonClickFx, buttonFxVol);
    engine().app().quit();
}

} // namespace game

using game::MainMunu;
FS_REGISTER_COMPONENT(MainMunu, "The free-play pause and options menu, drawn with the immediate GUI")

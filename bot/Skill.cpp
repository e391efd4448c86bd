#include "bot/Skill.hpp"

namespace bot {

std::optional<SkillLevel> skillNamed(std::string_view name) {
    if (name == "novice") return SkillLevel::Novice;
    if (name == "average") return SkillLevel::Average;
    if (name == "expert") return SkillLevel::Expert;
    return std::nullopt;
}

const char* skillName(SkillLevel level) {
    switch (level) {
    case SkillLevel::Novice:
        return "novice";
    case SkillLevel::Average:
        return "average";
    case SkillLevel::Expert:
        return "expert";
    }
    return "expert";
}

// What the figures come from:
// - A simple visual reaction takes 200 to 300 ms in healthy adults, about 250 ms on average and
//   150 to 200 ms for the fastest; a choice between several things takes longer (Hick's law:
//   about 100 to 150 ms more for each doubling of the choices).
// - Pointing with a finger on a phone follows Fitts' law with a throughput near 7 bits a second
//   (MacKenzie, 2015); an indirect drag such as an aim pad is nearer a mouse's 4 to 5 bits a
//   second, and a player new to the controls is slower still.
// - A finger's touch point scatters by a few pixels around where it was meant.
// - A thumb swipes across a phone screen in a quarter to half a second: 1,000 to 2,500 pixels a
//   second on a 1280-pixel-wide screen.
// - Players lead a crossing target short of the way it goes: experienced ones nearly all of it,
//   new ones about half or less.
// - A held aim shakes by a pixel or two for a steady hand, several for a new one, and steadies
//   over a few tenths of a second on target.
Skill Skill::of(SkillLevel level) {
    Skill s;
    s.level = level;
    switch (level) {
    case SkillLevel::Expert:
        // The fastest players: reaction near 200 ms, the full 7 bits/s tap and 5 bits/s drag.
        break;
    case SkillLevel::Average:
        s.reaction = 0.25;
        s.reactionSpread = 0.05;
        s.choice = 0.13;
        s.tapStart = 0.08;
        s.tapBitsPerSecond = 6.0;
        s.dragBitsPerSecond = 4.5;
        s.touchScatter = 3.0f;
        s.topDragSpeed = 1400.0f;
        s.aimWander = 3.0f;
        s.settle = 0.6;
        s.misjudge = 0.08;
        s.lead = 0.7;
        break;
    case SkillLevel::Novice:
        s.reaction = 0.30;
        s.reactionSpread = 0.07;
        s.choice = 0.15;
        s.tapStart = 0.12;
        s.tapBitsPerSecond = 5.0;
        s.dragBitsPerSecond = 3.5;
        s.touchScatter = 5.0f;
        s.topDragSpeed = 900.0f;
        s.aimWander = 6.0f;
        s.settle = 0.9;
        s.misjudge = 0.15;
        s.lead = 0.4;
        break;
    }
    return s;
}

double Skill::tapTime(float distance, float width) const {
    return tapStart + std::log2(std::max(0.0f, distance) / std::max(1.0f, width) + 1.0) / tapBitsPerSecond;
}

} // namespace bot

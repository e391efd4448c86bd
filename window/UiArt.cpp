/*
 * Paints the UI's pictures by name out of ImGui shapes. drawArt looks the name up in one constant
 * table, wraps the target rectangle in a Canvas, fits it as the row asks and calls the row's
 * function, which adds its shapes from back to front. missingArt goes the other way: it walks the
 * scene's objects and the GUI's draws and lists the texture names the table lacks. No state is
 * kept between calls, but the arcs and waves use the draw list's own path, which must be empty on
 * entry and is emptied again by each stroke.
 */
#include "window/UiArt.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <imgui.h>

#include "platform/core/Scene.hpp"
#include "platform/data/Assets.hpp"
#include "platform/ui/Gui.hpp"
#include "platform/ui/GuiPicture.hpp"
#include "platform/ui/UIImage.hpp"

namespace window {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A picture is drawn in a box of its own units (0..1 across, 0..1 down), kept square or
// stretched as the art wants, with one tint over all its colours.
struct Canvas {
    // Held by reference, so a Canvas must not outlive the draw list it draws into.
    ImDrawList& list;
    // `size` is the extent in pixels, not the far corner.
    glm::vec2 min, size;
    glm::vec4 tint;

    // Maps box units to pixels: with min (100,50) and size (200,80), (0.5,0.5) becomes (200,90).
    // Nothing is clamped, so values outside 0..1 land outside the box.
    ImVec2 at(float x, float y) const { return {min.x + x * size.x, min.y + y * size.y}; }
    // Radii, roundings and line widths are measured in the shorter side, so that a circle stays
    // round on a stretched box: on 200 by 80 a radius of 0.5 is 40 pixels.
    float unit() const { return std::min(size.x, size.y); }
    // The tint is multiplied in before the clamp, so a tint above 1 brightens up to full and
    // cannot overflow a byte. Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
    ImU32 col(float r, float g, float b, float a = 1.0f) const {
        const auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return IM_COL32(byte(r * tint.r), byte(g * tint.g), byte(b * tint.b), byte(a * tint.a));
    }
    void rect(float x0, float y0, float x1, float y1, ImU32 c, float round = 0.0f) const {
        list.AddRectFilled(at(x0, y0), at(x1, y1), c, round * unit());
    }
    void frame(float x0, float y0, float x1, float y1, ImU32 c, float round, float thick) const {
        // The 0 stands for ImGui's default flags, which round all four corners once the rounding
        // is above 0.
        list.AddRect(at(x0, y0), at(x1, y1), c, round * unit(), 0, thick * unit());
    }
    void circle(float x, float y, float r, ImU32 c) const { list.AddCircleFilled(at(x, y), r * unit(), c, 40); }
    void ring(float x, float y, float r, ImU32 c, float thick) const {
        list.AddCircle(at(x, y), r * unit(), c, 48, thick * unit());
    }
    void line(float x0, float y0, float x1, float y1, ImU32 c, float thick) const {
        list.AddLine(at(x0, y0), at(x1, y1), c, thick * unit());
    }
    void tri(float x0, float y0, float x1, float y1, float x2, float y2, ImU32 c) const {
        list.AddTriangleFilled(at(x0, y0), at(x1, y1), at(x2, y2), c);
    }
    void quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, ImU32 c) const {
        list.AddQuadFilled(at(x0, y0), at(x1, y1), at(x2, y2), at(x3, y3), c);
    }
    // Top to bottom.
    void gradient(float x0, float y0, float x1, float y1, ImU32 top, ImU32 bottom) const {
        // ImGui takes the corner colours clockwise from the top left, hence the two pairs. This
        // call cannot round corners.
        list.AddRectFilledMultiColor(at(x0, y0), at(x1, y1), top, top, bottom, bottom);
    }
};

// A square of the canvas's shorter side, centred: icons keep their shape.
Canvas square(const Canvas& c) {
    // On a 200 by 80 canvas this gives 80 by 80, starting 60 pixels in from the left.
    const float s = c.unit();
    return {c.list, c.min + (c.size - glm::vec2(s)) * 0.5f, glm::vec2(s), c.tint};
}

// --- weapons, side on, muzzle to the right ------------------------------------------------

void sniperIcon(const Canvas& c) {
    // The parts overlap a little, as the stock does with butt and receiver, so that no gap opens
    // between them at small sizes.
    const ImU32 steel = c.col(0.85f, 0.88f, 0.92f), dark = c.col(0.25f, 0.27f, 0.3f), wood = c.col(0.72f, 0.5f, 0.3f);
    c.rect(0.05f, 0.5f, 0.2f, 0.66f, wood, 0.02f);                      // butt
    c.quad(0.18f, 0.5f, 0.55f, 0.5f, 0.55f, 0.58f, 0.22f, 0.62f, wood); // stock
    c.rect(0.4f, 0.47f, 0.62f, 0.55f, steel);                           // receiver
    c.rect(0.6f, 0.49f, 0.96f, 0.52f, steel);                           // barrel
    c.rect(0.38f, 0.36f, 0.62f, 0.43f, dark, 0.03f);                    // scope
    c.rect(0.36f, 0.35f, 0.4f, 0.44f, steel, 0.01f);
    c.rect(0.6f, 0.34f, 0.65f, 0.45f, steel, 0.01f);
    c.rect(0.46f, 0.43f, 0.5f, 0.47f, steel);
    c.line(0.55f, 0.58f, 0.6f, 0.72f, steel, 0.015f); // bipod
    c.line(0.57f, 0.58f, 0.66f, 0.72f, steel, 0.015f);
}

// `hue` is not an angle but an amount of warmth added to the body colour: 0 gives (0.3, 0.32,
// 0.3), 0.6 gives (0.48, 0.44, 0.3). The steel and dark parts do not change with it.
void rifleIcon(const Canvas& c, float hue) {
    const ImU32 body = c.col(0.3f + hue * 0.3f, 0.32f + hue * 0.2f, 0.3f), steel = c.col(0.85f, 0.88f, 0.92f),
                dark = c.col(0.18f, 0.19f, 0.21f);
    c.quad(0.06f, 0.44f, 0.26f, 0.46f, 0.26f, 0.58f, 0.08f, 0.64f, body); // stock
    c.rect(0.24f, 0.42f, 0.62f, 0.54f, body, 0.02f);                      // receiver
    c.quad(0.4f, 0.54f, 0.48f, 0.54f, 0.52f, 0.74f, 0.44f, 0.76f, dark);  // magazine
    c.quad(0.28f, 0.54f, 0.34f, 0.54f, 0.32f, 0.66f, 0.26f, 0.66f, dark); // grip
    c.rect(0.6f, 0.44f, 0.8f, 0.52f, dark, 0.02f);                        // handguard
    c.rect(0.78f, 0.46f, 0.95f, 0.49f, steel);                            // barrel
    c.rect(0.36f, 0.37f, 0.5f, 0.42f, steel, 0.01f);                      // sight
}

void pistolIcon(const Canvas& c) {
    const ImU32 steel = c.col(0.85f, 0.88f, 0.92f), dark = c.col(0.25f, 0.27f, 0.3f);
    c.rect(0.22f, 0.32f, 0.8f, 0.46f, steel, 0.02f);                    // slide
    c.quad(0.26f, 0.46f, 0.46f, 0.46f, 0.4f, 0.78f, 0.2f, 0.78f, dark); // grip
    // The ring's top, at 0.44, runs into the slide, which ends at 0.46 in the same steel, so the
    // two read as one piece.
    c.ring(0.5f, 0.5f, 0.06f, steel, 0.025f);                           // trigger guard
    c.rect(0.74f, 0.29f, 0.78f, 0.32f, steel);                          // sight
}

// Air combat's weapons: the cannon, rockets, missiles and the gatling gun.
void cannonIcon(const Canvas& c) {
    const ImU32 brass = c.col(0.95f, 0.75f, 0.3f), tip = c.col(0.75f, 0.5f, 0.3f);
    for (int i = 0; i < 3; ++i) {
        // Starts at 0.22, 0.44 and 0.66; the last round ends at 0.78, which leaves the same margin
        // on both sides.
        const float x = 0.22f + 0.22f * static_cast<float>(i);
        c.rect(x, 0.38f, x + 0.12f, 0.8f, brass, 0.01f);
        c.tri(x, 0.38f, x + 0.12f, 0.38f, x + 0.06f, 0.2f, tip);
    }
}

void rocketIcon(const Canvas& c, bool missile) {
    const ImU32 body = c.col(0.9f, 0.92f, 0.95f), fin = c.col(0.8f, 0.25f, 0.2f), flame = c.col(1.0f, 0.6f, 0.2f);
    // The body is centred, and nose and flame add 0.1 and 0.12 beyond it. A missile thus spans
    // 0.02 to 0.96, so a longer body would leave the box.
    const float len = missile ? 0.72f : 0.56f, x0 = 0.5f - len * 0.5f, x1 = 0.5f + len * 0.5f;
    c.rect(x0, 0.44f, x1, 0.56f, body, 0.02f);
    c.tri(x1, 0.44f, x1, 0.56f, x1 + 0.1f, 0.5f, fin);
    c.tri(x0, 0.44f, x0 + 0.12f, 0.44f, x0, 0.32f, fin);
    c.tri(x0, 0.56f, x0 + 0.12f, 0.56f, x0, 0.68f, fin);
    c.tri(x0, 0.46f, x0, 0.54f, x0 - 0.12f, 0.5f, flame);
    if (missile) c.rect(0.48f, 0.4f, 0.56f, 0.6f, fin, 0.01f);
}

void gatlingIcon(const Canvas& c) {
    const ImU32 steel = c.col(0.85f, 0.88f, 0.92f), dark = c.col(0.3f, 0.32f, 0.35f);
    c.rect(0.12f, 0.34f, 0.4f, 0.66f, dark, 0.04f);
    for (int i = 0; i < 3; ++i) {
        // The barrels start at 0.38, inside the housing that ends at 0.4, so they seem to come out
        // of it.
        const float y = 0.38f + 0.09f * static_cast<float>(i);
        c.rect(0.38f, y, 0.9f, y + 0.05f, steel, 0.01f);
    }
    // Drawn last, over all three barrels, as the band that holds them together.
    c.rect(0.84f, 0.34f, 0.88f, 0.62f, dark);
}

// --- controls and signs -------------------------------------------------------------------

void arrow(const Canvas& c, bool left) {
    c.circle(0.5f, 0.5f, 0.46f, c.col(0.12f, 0.16f, 0.24f, 0.75f));
    c.ring(0.5f, 0.5f, 0.44f, c.col(0.9f, 0.93f, 1.0f, 0.85f), 0.04f);
    // Mirrors the x offsets about the middle: pointing right the tip is at 0.68 and the base at
    // 0.4, pointing left they are at 0.32 and 0.6.
    const float s = left ? -1.0f : 1.0f;
    c.tri(0.5f + 0.18f * s, 0.5f, 0.5f - 0.1f * s, 0.28f, 0.5f - 0.1f * s, 0.72f, c.col(0.95f, 0.97f, 1.0f));
}

void lockIcon(const Canvas& c) {
    const ImU32 metal = c.col(0.92f, 0.8f, 0.4f), dark = c.col(0.3f, 0.22f, 0.1f);
    // Screen y grows downwards, so the half turn from pi to 2 pi is the upper one. This call only
    // gathers points; the stroke after it draws them and empties the path.
    c.list.PathArcTo(c.at(0.5f, 0.42f), 0.18f * c.unit(), kPi, 2.0f * kPi, 20);
    c.list.PathStroke(metal, 0, 0.07f * c.unit());
    // The legs stand at 0.5 minus and plus the arc's radius of 0.18, so they must move with it.
    // Their ends go a little way under the body, drawn next.
    c.line(0.32f, 0.42f, 0.32f, 0.5f, metal, 0.07f);
    c.line(0.68f, 0.42f, 0.68f, 0.5f, metal, 0.07f);
    c.rect(0.22f, 0.48f, 0.78f, 0.86f, metal, 0.06f);
    c.circle(0.5f, 0.62f, 0.06f, dark);
    c.rect(0.48f, 0.62f, 0.52f, 0.76f, dark);
}

// A tilted ellipse's arc, from turn a0 to a1 (0..1 the whole way round).
void ellipseArc(const Canvas& c, float cx, float cy, float rx, float ry, float tilt, float a0, float a1, ImU32 col,
                float thick) {
    // The tilt is the same for the whole arc, so its sine and cosine are worked out once.
    const float ct = std::cos(tilt), st = std::sin(tilt);
    for (int i = 0; i <= 32; ++i) {
        // Steps 0 to 32 give 33 points, so both ends of the arc are hit exactly. With y downwards,
        // turns 0 to 0.5 are the lower half and 0.5 to 1 the upper.
        const float a = 2.0f * kPi * (a0 + (a1 - a0) * static_cast<float>(i) / 32.0f);
        const float x = rx * std::cos(a), y = ry * std::sin(a);
        // The point is rotated first and scaled by unit over size after, which cancels the stretch
        // that at() applies. The ellipse therefore keeps its shape and tilt on a canvas that is
        // not square.
        c.list.PathLineTo(
            c.at(cx + (x * ct - y * st) * c.unit() / c.size.x, cy + (x * st + y * ct) * c.unit() / c.size.y));
    }
    c.list.PathStroke(col, 0, thick * c.unit());
}

void planetArt(const Canvas& c) {
    const ImU32 ring = c.col(0.95f, 0.85f, 0.6f, 0.9f);
    // The back of the ring, the globe in bands, then the front of the ring over it.
    ellipseArc(c, 0.5f, 0.52f, 0.48f, 0.12f, -0.25f, 0.5f, 1.0f, ring, 0.035f);
    c.circle(0.5f, 0.5f, 0.3f, c.col(0.3f, 0.5f, 0.85f));
    for (int i = 0; i < 4; ++i) {
        // `half` is half the globe's width at that height. 0.085 is a little under the squared
        // radius of 0.09, so the bands stop just inside the edge: at y = 0.32 it gives 0.23 where
        // the globe reaches 0.24. The max keeps a band beyond the globe from taking the root of a
        // negative number.
        const float y = 0.32f + 0.11f * static_cast<float>(i),
                    half = std::sqrt(std::max(0.0f, 0.085f - (y - 0.5f) * (y - 0.5f)));
        c.line(0.5f - half, y, 0.5f + half, y, c.col(0.45f, 0.7f, 0.95f, 0.55f), 0.035f);
    }
    c.circle(0.4f, 0.4f, 0.09f, c.col(1.0f, 1.0f, 1.0f, 0.18f));
    // The lower half of the ring has to come after the globe and its bands to pass in front of
    // them.
    ellipseArc(c, 0.5f, 0.52f, 0.48f, 0.12f, -0.25f, 0.0f, 0.5f, ring, 0.035f);
}

void wavesArt(const Canvas& c) {
    for (int w = 0; w < 4; ++w) {
        const float y = 0.3f + 0.14f * static_cast<float>(w);
        for (int i = 0; i <= 32; ++i) {
            const float x = static_cast<float>(i) / 32.0f;
            // Each row is shifted by 1.3 radians against the one above, so the crests do not line
            // up.
            c.list.PathLineTo(c.at(x, y + 0.04f * std::sin(x * 14.0f + static_cast<float>(w) * 1.3f)));
        }
        // Lower rows are fainter, with alpha falling from 0.5 to 0.26. The width follows the
        // height alone, not the shorter side.
        c.list.PathStroke(c.col(0.6f, 0.8f, 1.0f, 0.5f - 0.08f * static_cast<float>(w)), 0, 0.02f * c.size.y);
    }
}

// A screen's background: dusk over dark hills, a faint grid of light, darker at the edges.
void background(const Canvas& c, glm::vec3 top, glm::vec3 bottom) {
    c.gradient(0, 0, 1, 1, c.col(top.r, top.g, top.b), c.col(bottom.r, bottom.g, bottom.b));
    for (int i = 0; i < 12; ++i) {
        // Divided by 11, not 12, so that the first line starts on the left edge and the last on
        // the right. Each leans a quarter of the width to the left, so the first ones run out of
        // the box.
        const float x = static_cast<float>(i) / 11.0f;
        c.line(x, 0.0f, x - 0.25f, 1.0f, c.col(1, 1, 1, 0.025f), 0.004f);
    }
    // Two ranges of hills.
    for (int range = 0; range < 2; ++range) {
        // The second range sits lower and is darker, and being drawn later it covers the first,
        // which makes it look nearer.
        const float base = 0.72f + 0.1f * static_cast<float>(range), k = range == 0 ? 0.35f : 0.15f;
        for (int i = 0; i < 24; ++i) {
            const float x0 = static_cast<float>(i) / 24.0f, x1 = static_cast<float>(i + 1) / 24.0f;
            // Heights are subtracted because y grows downwards; a crest rises at most 0.09 above
            // `base`.
            const auto h = [&](float x) {
                return base -
                       0.06f * std::sin(x * (7.0f + static_cast<float>(range) * 5.0f) + static_cast<float>(range)) -
                       0.03f * std::sin(x * 23.0f);
            };
            // Each strip reaches 0.002 into the next one, so that no bright seam shows between
            // their edges, and goes down to the bottom of the box.
            c.quad(x0, h(x0), x1 + 0.002f, h(x1), x1 + 0.002f, 1.0f, x0, 1.0f,
                   c.col(bottom.r * k, bottom.g * k, bottom.b * k, 0.9f));
        }
    }
    c.frame(0, 0, 1, 1, c.col(0, 0, 0, 0.35f), 0.0f, 0.02f);
}

void emblem(const Canvas& c) {
    const ImU32 gold = c.col(0.95f, 0.8f, 0.35f), field = c.col(0.2f, 0.28f, 0.2f);
    // A shield with a star.
    c.quad(0.2f, 0.15f, 0.8f, 0.15f, 0.78f, 0.55f, 0.22f, 0.55f, field);
    // Shares the edge at 0.55 with the quad above; the two together fill the outline drawn next.
    c.tri(0.22f, 0.55f, 0.78f, 0.55f, 0.5f, 0.9f, field);
    // The temporary array lives until the end of the whole call, which is as long as ImGui reads
    // the points.
    c.list.AddPolyline(std::array<ImVec2, 5>{c.at(0.2f, 0.15f), c.at(0.8f, 0.15f), c.at(0.78f, 0.55f), c.at(0.5f, 0.9f),
                                             c.at(0.22f, 0.55f)}
                           .data(),
                       5, gold, ImDrawFlags_Closed, 0.04f * c.unit());
    for (int i = 0; i < 5; ++i) {
        // Starts at minus a quarter turn, which is straight up on screen, and goes on by 72
        // degrees a point.
        const float a = -kPi / 2 + static_cast<float>(i) * 2.0f * kPi / 5.0f, b = a + 2.0f * kPi / 5.0f * 2.0f;
        // Each point is two triangles from the centre, one to either side, meeting the inner
        // corners 36 degrees away at radius 0.08. The next point, 72 degrees on, uses the same
        // inner corner, so the star closes without gaps.
        c.tri(0.5f, 0.46f, 0.5f + 0.2f * std::cos(a), 0.46f + 0.2f * std::sin(a), 0.5f + 0.08f * std::cos(a + kPi / 5),
              0.46f + 0.08f * std::sin(a + kPi / 5), gold);
        c.tri(0.5f, 0.46f, 0.5f + 0.2f * std::cos(a), 0.46f + 0.2f * std::sin(a), 0.5f + 0.08f * std::cos(a - kPi / 5),
              0.46f + 0.08f * std::sin(a - kPi / 5), gold);
        (void)b;
    }
}

void landscape(const Canvas& c) {
    c.gradient(0, 0, 1, 0.6f, c.col(0.35f, 0.55f, 0.85f), c.col(0.85f, 0.7f, 0.55f));
    c.circle(0.72f, 0.3f, 0.09f, c.col(1.0f, 0.92f, 0.7f));
    // Sky, ground and the feet of both mountains meet at 0.6, so a change of the horizon has to
    // touch all four.
    c.gradient(0, 0.6f, 1, 1, c.col(0.45f, 0.55f, 0.3f), c.col(0.3f, 0.38f, 0.2f));
    c.tri(0.05f, 0.6f, 0.3f, 0.3f, 0.55f, 0.6f, c.col(0.35f, 0.38f, 0.42f));
    c.tri(0.4f, 0.6f, 0.62f, 0.4f, 0.85f, 0.6f, c.col(0.42f, 0.45f, 0.5f));
}

void logo(const Canvas& c) {
    const ImU32 wing = c.col(0.85f, 0.9f, 1.0f), red = c.col(0.85f, 0.2f, 0.2f);
    c.quad(0.05f, 0.45f, 0.42f, 0.4f, 0.42f, 0.55f, 0.15f, 0.58f, wing);
    // The left wing with each x turned into 1 - x; change the two together.
    c.quad(0.95f, 0.45f, 0.58f, 0.4f, 0.58f, 0.55f, 0.85f, 0.58f, wing);
    c.circle(0.5f, 0.48f, 0.14f, red);
    c.ring(0.5f, 0.48f, 0.14f, wing, 0.03f);
    c.tri(0.5f, 0.38f, 0.44f, 0.55f, 0.56f, 0.55f, wing);
}

void briefing(const Canvas& c) {
    c.rect(0.0f, 0.0f, 1.0f, 1.0f, c.col(0.12f, 0.14f, 0.12f, 0.85f), 0.02f);
    c.rect(0.04f, 0.05f, 0.96f, 0.95f, c.col(0.86f, 0.82f, 0.7f), 0.01f);
    c.rect(0.04f, 0.05f, 0.96f, 0.14f, c.col(0.55f, 0.2f, 0.15f));
    for (int i = 0; i < 7; ++i) {
        const float y = 0.22f + 0.095f * static_cast<float>(i);
        // Rows 2 and 5 stop at 0.6 instead of 0.88, like the last line of a paragraph.
        c.rect(0.1f, y, i % 3 == 2 ? 0.6f : 0.88f, y + 0.025f, c.col(0.35f, 0.33f, 0.28f));
    }
    c.ring(0.8f, 0.82f, 0.07f, c.col(0.7f, 0.2f, 0.15f, 0.8f), 0.012f);
}

void camouflage(const Canvas& c, glm::vec3 a, glm::vec3 b, glm::vec3 d) {
    c.rect(0, 0, 1, 1, c.col(a.r, a.g, a.b), 0.08f);
    // Centre x, centre y and radius. The radius is in the shorter side, so spots stay round on a
    // stretched rectangle while their centres spread out with it.
    const float spots[][3] = {{0.2f, 0.3f, 0.16f},   {0.65f, 0.25f, 0.14f}, {0.45f, 0.7f, 0.18f},
                              {0.85f, 0.75f, 0.12f}, {0.1f, 0.8f, 0.1f},    {0.5f, 0.45f, 0.08f}};
    for (int i = 0; i < 6; ++i) {
        // Even spots take `d` and odd ones `b`, three of each over the ground colour `a`.
        const glm::vec3 k = i % 2 ? b : d;
        c.circle(spots[i][0], spots[i][1], spots[i][2], c.col(k.r, k.g, k.b));
    }
    c.frame(0, 0, 1, 1, c.col(1, 1, 1, 0.6f), 0.08f, 0.03f);
}

void visor(const Canvas& c, bool glow) {
    c.rect(0.1f, 0.35f, 0.9f, 0.65f, glow ? c.col(0.3f, 0.9f, 1.0f) : c.col(0.12f, 0.14f, 0.18f), 0.15f);
    // The halo goes over the band and 0.05 past it on each side; at a quarter of the alpha it
    // keeps the band visible beneath.
    if (glow) c.rect(0.05f, 0.3f, 0.95f, 0.7f, c.col(0.3f, 0.9f, 1.0f, 0.25f), 0.2f);
    c.rect(0.2f, 0.4f, 0.5f, 0.45f, c.col(1, 1, 1, 0.4f), 0.02f);
}

// The touch controls, round as a thumb expects.
void stick(const Canvas& c) {
    c.circle(0.5f, 0.5f, 0.46f, c.col(1, 1, 1, 0.22f));
    c.ring(0.5f, 0.5f, 0.46f, c.col(1, 1, 1, 0.55f), 0.02f);
    c.circle(0.5f, 0.5f, 0.2f, c.col(1, 1, 1, 0.55f));
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi / 2.0f, ca = std::cos(a), sa = std::sin(a);
        // (ca, sa) points outwards and (-sa, ca) along the rim: the tip lies 0.4 out, the base
        // 0.33 out and 0.05 to either side. For i = 0 that is (0.9, 0.5), (0.83, 0.55) and (0.83,
        // 0.45).
        c.tri(0.5f + ca * 0.4f, 0.5f + sa * 0.4f, 0.5f + ca * 0.33f - sa * 0.05f, 0.5f + sa * 0.33f + ca * 0.05f,
              0.5f + ca * 0.33f + sa * 0.05f, 0.5f + sa * 0.33f - ca * 0.05f, c.col(1, 1, 1, 0.6f));
    }
}

void pad(const Canvas& c) {
    // The pad is stretched to its rectangle: the ring stays round, while the arms of the cross
    // follow the width and the height separately. The low alphas let the game show through.
    c.ring(0.5f, 0.5f, 0.3f, c.col(1, 1, 1, 0.12f), 0.01f);
    c.line(0.42f, 0.5f, 0.58f, 0.5f, c.col(1, 1, 1, 0.15f), 0.008f);
    c.line(0.5f, 0.42f, 0.5f, 0.58f, c.col(1, 1, 1, 0.15f), 0.008f);
}

// The face shared by the action buttons. Call it before drawing the symbol, which it would
// otherwise cover.
void roundButton(const Canvas& c, glm::vec3 face) {
    c.circle(0.5f, 0.5f, 0.46f, c.col(face.r, face.g, face.b, 0.55f));
    c.ring(0.5f, 0.5f, 0.44f, c.col(1, 1, 1, 0.7f), 0.035f);
}

void fireButton(const Canvas& c) {
    roundButton(c, {0.95f, 0.55f, 0.15f});
    // A round of ammunition.
    c.rect(0.42f, 0.4f, 0.58f, 0.72f, c.col(1.0f, 0.85f, 0.4f), 0.02f);
    // Its base is the top edge of the case at 0.4, in full width, so the two join.
    c.tri(0.42f, 0.4f, 0.58f, 0.4f, 0.5f, 0.24f, c.col(0.85f, 0.6f, 0.35f));
    c.rect(0.4f, 0.72f, 0.6f, 0.76f, c.col(0.8f, 0.65f, 0.3f));
}

void shootButton(const Canvas& c) {
    roundButton(c, {0.9f, 0.25f, 0.22f});
    const ImU32 w = c.col(1, 1, 1, 0.95f);
    c.ring(0.5f, 0.5f, 0.2f, w, 0.04f);
    // The four ticks run from 0.22 to 0.38 of the way in from their side and so cross the ring,
    // whose edge is at 0.3.
    c.line(0.5f, 0.22f, 0.5f, 0.38f, w, 0.04f);
    c.line(0.5f, 0.62f, 0.5f, 0.78f, w, 0.04f);
    c.line(0.22f, 0.5f, 0.38f, 0.5f, w, 0.04f);
    c.line(0.62f, 0.5f, 0.78f, 0.5f, w, 0.04f);
}

void zoomButton(const Canvas& c) {
    roundButton(c, {0.55f, 0.6f, 0.7f});
    const ImU32 w = c.col(1, 1, 1, 0.95f);
    c.ring(0.45f, 0.45f, 0.17f, w, 0.05f);
    // The handle starts on the rim of the glass: along the diagonal that is 0.45 + 0.17 * 0.707,
    // about 0.57.
    c.line(0.57f, 0.57f, 0.72f, 0.72f, w, 0.08f);
    c.line(0.38f, 0.45f, 0.52f, 0.45f, w, 0.035f);
    c.line(0.45f, 0.38f, 0.45f, 0.52f, w, 0.035f);
}

void pauseButton(const Canvas& c) {
    roundButton(c, {0.25f, 0.3f, 0.42f});
    c.rect(0.36f, 0.3f, 0.45f, 0.7f, c.col(1, 1, 1), 0.01f);
    c.rect(0.55f, 0.3f, 0.64f, 0.7f, c.col(1, 1, 1), 0.01f);
}

// The scope: the world through a round glass, the rest of the screen black; a fine reticle with
// thick posts towards the middle, and a few range marks below it.
void scope(const Canvas& c) {
    ImDrawList& l = c.list;
    const glm::vec2 centre = c.min + c.size * 0.5f;
    // `far` is half the diagonal and 4 pixels more, so it reaches beyond the corners. On 1600 by
    // 900, r is 414 and far about 922.
    const float r = c.size.y * 0.46f, far = glm::length(c.size) * 0.5f + 4.0f;
    // Black whatever the tint's alpha: the picture is marked see-through for its clear glass.
    const ImU32 black = IM_COL32(0, 0, 0, 255), ink = c.col(0.02f, 0.02f, 0.02f, 0.95f);
    // A shape with a hole cannot be filled directly, so the black is one very thick ring: its
    // middle lies halfway between r and far and its width is the difference, so it covers from the
    // glass's edge to past the corners.
    l.AddCircle(ImVec2(centre.x, centre.y), (r + far) * 0.5f, black, 96, far - r);
    l.AddCircle(ImVec2(centre.x, centre.y), r, IM_COL32(13, 13, 13, 255), 96, r * 0.06f);
    // Fine lines are held to at least one pixel so that they do not fade away on a small screen.
    const float fine = std::max(1.0f, r * 0.006f), post = r * 0.025f, gap = r * 0.3f;
    l.AddLine(ImVec2(centre.x - r, centre.y), ImVec2(centre.x + r, centre.y), ink, fine);
    l.AddLine(ImVec2(centre.x, centre.y - r), ImVec2(centre.x, centre.y + r), ink, fine);
    // Thick posts come in from the left, the right and below, ending `gap` from the middle; above,
    // only the fine line runs.
    for (float s : {-1.0f, 1.0f}) {
        l.AddLine(ImVec2(centre.x + s * gap, centre.y), ImVec2(centre.x + s * r, centre.y), ink, post);
        l.AddLine(ImVec2(centre.x, centre.y + gap), ImVec2(centre.x, centre.y + r), ink, post);
    }
    for (int i = 1; i <= 4; ++i) {
        // The marks sit at 0.22, 0.44, 0.66 and 0.88 of the gap, so all four stay clear of the
        // lower post, and their half widths shrink from 0.042 to 0.018 of the radius.
        const float y = centre.y + gap * 0.22f * static_cast<float>(i),
                    w = r * (0.05f - 0.008f * static_cast<float>(i));
        l.AddLine(ImVec2(centre.x - w, y), ImVec2(centre.x + w, y), ink, fine);
    }
    l.AddCircleFilled(ImVec2(centre.x, centre.y), std::max(1.5f, r * 0.006f), c.col(0.9f, 0.1f, 0.1f, 0.95f), 12);
}

void crosshair(const Canvas& c) {
    const ImU32 w = c.col(1, 1, 1, 0.9f), shade = c.col(0, 0, 0, 0.5f);
    // The dark pass has to come first: at twice the width it leaves a shade of 0.04 along both
    // sides of the white, which keeps the cross visible on a bright scene.
    for (auto [ink, t] : {std::pair{shade, 0.16f}, std::pair{w, 0.08f}}) {
        c.line(0.5f, 0.05f, 0.5f, 0.35f, ink, t);
        c.line(0.5f, 0.65f, 0.5f, 0.95f, ink, t);
        c.line(0.05f, 0.5f, 0.35f, 0.5f, ink, t);
        c.line(0.65f, 0.5f, 0.95f, 0.5f, ink, t);
    }
    c.circle(0.5f, 0.5f, 0.06f, w);
}

// Square: icons keep their shape; Wide: a side-on weapon, twice as wide as high, on a dark
// plate; Stretch: fills the rectangle.
enum class Fit { Square, Wide, Stretch };
// One row of the table. `draw` is a plain function pointer, so a lambda in a row cannot capture;
// colours and variants are written into its body instead.
struct Art {
    std::string_view name;
    Fit fit;
    void (*draw)(const Canvas&);
};

// clang-format off
constexpr Art kArt[] = {
    {"sniper_icon", Fit::Wide, sniperIcon},
    {"rifle_icon", Fit::Wide, [](const Canvas& c) { rifleIcon(c, 0.0f); }},
    {"pistol_icon", Fit::Wide, pistolIcon},
    {"rifle_0", Fit::Wide, [](const Canvas& c) { rifleIcon(c, 0.0f); }},
    {"rifle_1", Fit::Wide, sniperIcon},
    {"rifle_2", Fit::Wide, [](const Canvas& c) { rifleIcon(c, 0.6f); }},
    {"rifle_3", Fit::Wide, [](const Canvas& c) { sniperIcon(Canvas{c.list, c.min, c.size, c.tint * glm::vec4(1.0f, 0.9f, 0.75f, 1.0f)}); }},
    {"weapon0", Fit::Square, cannonIcon},
    {"weapon1", Fit::Square, [](const Canvas& c) { rocketIcon(c, false); }},
    {"weapon2", Fit::Square, [](const Canvas& c) { rocketIcon(c, true); }},
    {"weapon3", Fit::Square, gatlingIcon},
    {"arrow_left", Fit::Square, [](const Canvas& c) { arrow(c, true); }},
    {"arrow_right", Fit::Square, [](const Canvas& c) { arrow(c, false); }},
    {"lock", Fit::Square, lockIcon},
    {"planet", Fit::Square, planetArt},
    {"waves", Fit::Stretch, wavesArt},
    {"emblem", Fit::Square, emblem},
    {"logo", Fit::Square, logo},
    {"environment", Fit::Stretch, landscape},
    {"briefing", Fit::Stretch, briefing},
    {"menu_background", Fit::Stretch, [](const Canvas& c) { background(c, {0.12f, 0.14f, 0.3f}, {0.55f, 0.32f, 0.3f}); }},
    {"mode_background", Fit::Stretch, [](const Canvas& c) { background(c, {0.1f, 0.2f, 0.25f}, {0.45f, 0.4f, 0.3f}); }},
    {"levels_background", Fit::Stretch, [](const Canvas& c) { background(c, {0.14f, 0.16f, 0.2f}, {0.4f, 0.36f, 0.28f}); }},
    {"settings_background", Fit::Stretch, [](const Canvas& c) { background(c, {0.1f, 0.12f, 0.16f}, {0.28f, 0.3f, 0.36f}); }},
    {"loadout_background", Fit::Stretch, [](const Canvas& c) { background(c, {0.12f, 0.15f, 0.12f}, {0.38f, 0.36f, 0.26f}); }},
    {"skin_desert", Fit::Stretch, [](const Canvas& c) { camouflage(c, {0.78f, 0.66f, 0.45f}, {0.6f, 0.48f, 0.3f}, {0.88f, 0.8f, 0.6f}); }},
    {"skin_forest", Fit::Stretch, [](const Canvas& c) { camouflage(c, {0.3f, 0.4f, 0.22f}, {0.18f, 0.24f, 0.12f}, {0.45f, 0.4f, 0.25f}); }},
    {"skin_snow", Fit::Stretch, [](const Canvas& c) { camouflage(c, {0.88f, 0.9f, 0.93f}, {0.6f, 0.64f, 0.7f}, {0.75f, 0.78f, 0.82f}); }},
    {"visor_glow", Fit::Stretch, [](const Canvas& c) { visor(c, true); }},
    {"visor_dark", Fit::Stretch, [](const Canvas& c) { visor(c, false); }},
    {"stick", Fit::Square, stick},
    {"pad", Fit::Stretch, pad},
    {"aim_pad", Fit::Stretch, pad},
    {"fire_button", Fit::Square, fireButton},
    {"shoot_button", Fit::Square, shootButton},
    {"zoom_button", Fit::Square, zoomButton},
    {"pause_button", Fit::Square, pauseButton},
    {"scope", Fit::Stretch, scope},
    {"crosshair", Fit::Square, crosshair},
};
// clang-format on

const Art* find(std::string_view name) {
    // An exact, case-sensitive match from the top, so if a name stood twice the first row would
    // win. The pointer goes into the constant table and stays valid for the whole run.
    for (const Art& a : kArt)
        if (a.name == name) return &a;
    return nullptr;
}

void addMissing(std::vector<std::string>& out, std::string_view name) {
    // An empty name is not reported, as it names no picture.
    if (name.empty() || hasArt(name)) return;
    // Keeps each name once, in the order first met.
    if (std::find(out.begin(), out.end(), name) == out.end()) out.emplace_back(name);
}

void collectMissing(const platform::SceneObject& o, std::vector<std::string>& out) {
    // An inactive object ends the walk for its whole branch, children included.
    if (!o.activeSelf()) return;
    // A disabled component or one without a texture is passed over, and the texture is tested
    // before its name is read.
    if (const auto* image = o.getComponent<platform::UIImage>(); image && image->enabled() && image->texture)
        addMissing(out, image->texture->name);
    if (const auto* picture = o.getComponent<platform::GuiPicture>(); picture && picture->enabled() && picture->texture)
        addMissing(out, picture->texture->name);
    // Depth first, so an object's own names come before those of its children.
    for (const auto& child : o.children()) collectMissing(*child, out);
}

} // namespace

bool hasArt(std::string_view name) { return find(name) != nullptr; }

bool drawArt(ImDrawList& list, std::string_view name, glm::vec2 min, glm::vec2 max, const glm::vec4& tint) {
    const Art* art = find(name);
    // An unknown name draws nothing at all and tells the caller so.
    if (!art) return false;
    const Canvas whole{list, min, max - min, tint};
    if (art->fit == Fit::Wide) {
        // The plate fills the whole rectangle, goes under the weapon and takes the tint too.
        whole.rect(0, 0, 1, 1, whole.col(0.08f, 0.1f, 0.14f, 0.55f), 0.12f);
        // The largest width that still fits a 2 to 1 box: on 300 by 100 it is 200, on 100 by 100
        // it is 100.
        const float w = std::min(whole.size.x, whole.size.y * 2.0f);
        // The weapon gets a square of side w on the plate's centre, so its shapes are not
        // squashed. On a 200 by 100 plate the square runs from 50 above the plate to 50 below it,
        // so only y from 0.25 to 0.75 lies on the plate, and weapon art should keep about there.
        art->draw({list, whole.min + (whole.size - glm::vec2(w, w * 0.5f)) * 0.5f - glm::vec2(0, w * 0.25f),
                   glm::vec2(w, w), tint});
        return true;
    }
    art->draw(art->fit == Fit::Square ? square(whole) : whole);
    return true;
}

std::vector<std::string> missingArt(platform::Scene& scene) {
    std::vector<std::string> out;
    for (const auto& root : scene.roots()) collectMissing(*root, out);
    // The GUI's recorded draws are a second source beside the objects; they share `out`, so a name
    // used by both is listed once. Draws of another kind carry no picture to look up here.
    for (const platform::GuiDraw& d : scene.engine().gui().draws())
        if (d.kind == platform::GuiDraw::Kind::Texture) addMissing(out, d.texture);
    return out;
}

} // namespace window

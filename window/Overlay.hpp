#pragma once
// What the window itself puts over the game, through Dear ImGui: the keys and what they do
// (shown when the window opens, until the player starts or presses F1 again), and a small
// frame-time readout.

namespace window {

struct FrameStats {
    double frameMs = 0.0; // wall time from frame to frame, smoothed
    double drawMs = 0.0;  // the scene's drawing on the CPU, smoothed
    int instances = 0;    // shapes drawn
    int drawCalls = 0;
};

void drawKeyHelp(bool watchingBot);
void drawFrameTime(const FrameStats& stats);

} // namespace window

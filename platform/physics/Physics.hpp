#pragma once
// Colliders, contacts and ray casts of the scene (frame step 5).

namespace platform {

class Scene;

class Physics {
public:
    // Detects trigger enter/exit and collision begin from the current positions and delivers them.
    void step(Scene& scene);
};

} // namespace platform

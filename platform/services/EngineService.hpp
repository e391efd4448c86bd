#pragma once
// A service the engine owns for a subsystem that is not part of its core (the packages, the
// ad network). Made on first use through EngineContext::service<T>(); it lives as long as the engine.

namespace platform {

class EngineContext;

class EngineService {
  public:
    virtual ~EngineService() = default;
    // At the end of every frame, after the scene load.
    virtual void frameEnded(EngineContext&) {}
};

} // namespace platform

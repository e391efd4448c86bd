#pragma once
// Everything game code needs from the engine, in one include.

#include "platform/Engine.hpp"
#include "platform/core/LogicComponent.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/services/StaticsRegistry.hpp"

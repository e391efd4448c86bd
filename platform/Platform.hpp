#pragma once
// Everything game code needs from the engine, in one include.

#include "platform/Engine.hpp"
#include "platform/LogicComponent.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneObject.hpp"
#include "platform/StaticsRegistry.hpp"

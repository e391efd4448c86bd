#pragma once
// The window draws from the view's camera (view/ViewCamera.hpp), under its old name here.

#include "view/ViewCamera.hpp"

namespace window {
using view::ViewCamera;
}

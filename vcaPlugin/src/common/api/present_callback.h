#pragma once

#include "platform/graphics/geometry.h"

// Tells the host that this part of the target image has been painted. With a scene-graph builder it is the whole frame,
// in frame pixels, and comes when a paint is due. Called with the object's lock held; the pointer lives for the call.
using PresentCallback = void (*)(void* context, const Gdiplus::Rect* painted);

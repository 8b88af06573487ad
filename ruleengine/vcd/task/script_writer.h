#pragma once

#include <span>

#include "ruleengine/base/geometry_math.h"
#include "ruleengine/vcd/config/sections/geometry.h"
#include "ruleengine/vcd/task/task_info.h"

// Turns configuration records into task-script text that compiles to the same records again.
//
// Every writer terminates the text, echoes it to the analysis log and gives its length, or -1 when the buffer is too
// small.

// The coordinates that the script gives to the picture's corners, as its "Resolution" block does.
struct ScriptResolution {
  geometry::Point2f minimum;
  geometry::Point2f maximum;
};

int writeFieldDefinition(const VCAConfigImageArea& field, std::span<char> buffer, const ScriptResolution& resolution);
int writeLineDefinition(const VCAConfigLineSettings& line, std::span<char> buffer, const ScriptResolution& resolution);
// Leaves out the debounce time, which the grammar does not accept for a route.
int writeRouteDefinition(const VCAConfigTrackSettings& route, std::span<char> buffer,
                         const ScriptResolution& resolution);

// A whole "//@Task" block with its option line and statements. Gives -1 for an unknown task type, and 0 for a line or
// route task that names no line or route.
int writeTaskBlock(const C_VCATaskInfo& task, std::span<char> buffer);

#pragma once

#include <string_view>

#include "host/plugin_host/scenario_line.h"
#include "host/plugin_host/session.h"

namespace host {

// Reads its arguments from the line and drives the session; answers go to standard output. Throws Failure.
using Operation = void (*)(Session& session, ScenarioLine& line);

// Throws Failure for an unknown name.
Operation findOperation(std::string_view name);

}  // namespace host

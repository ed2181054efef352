#pragma once

#include "platform/core/Json.h"

namespace shop {

// What the process entry does: makes the application with an AppDelegate, launches it with the options and runs
// the main loop until the application terminates. Returns the loop's result.
int AppMain(int argc, char** argv, kit::Json launchOptions = kit::Json::object());

}  // namespace shop

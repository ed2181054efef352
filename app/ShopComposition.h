#pragma once

#include <memory>

#include "frame/AppComposition.h"

namespace shop {

class AppDelegate;

// The screens the frame opens without knowing them: the interface files, the launch router and the sign-in screen.
AppComposition shopComposition();
// The application delegate over that composition, as the program and its tests make it.
std::shared_ptr<AppDelegate> makeAppDelegate();

}  // namespace shop

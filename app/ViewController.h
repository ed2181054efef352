#pragma once

#include <string>

#include "frame/X6FatherViewController.h"

namespace shop {

// The window's first root: as its view loads it puts the tab frame in its place and restores a stored sign-in.
class ViewController : public X6FatherViewController {
 public:
  std::string className() const override { return "ViewController"; }

  void viewDidLoad() override;

  // Makes a new tab frame, with four new root screens, the root of the delegate's window.
  static void goForwardToTabBar();
  // Signs the stored user in again (when the record has an account id), puts the saved cookies back and builds
  // a fresh tab frame, so its push tag is set for that user.
  void loginSystemByLocal();

  // Presents the first-launch guide over the window's root, once per short version of the app: the mark is
  // written before the guide shows.
  static void goForwardToUserGuide();
  // Makes a navigation stack holding a plain sign-in screen the window's root.
  static void goForwardToNavRoot();
  // Makes the sliding-panel layout the window's root: a titled top stack over a left and a right panel.
  static void goForwardToSliderPanel();
};

}  // namespace shop

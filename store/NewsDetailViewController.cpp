/*
 * Shows the configured news page in a web view. setLoadViewAction creates the view below the bar,
 * makes this screen its delegate and loads the address from Settings. The delegate callbacks then
 * show, dismiss or replace the shared progress HUD as loading goes. viewWillAppear sets a
 * light-grey bar and a dark status bar, and viewWillDisappear sets the status bar back to light.
 * The right bar button opens a share view for the same address.
 */
#include "store/NewsDetailViewController.h"

#include "frame/ICTabBarController.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/image/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "ui/ICImageHelper.h"
#include "ui/ICShareView.h"

namespace shop {

void NewsDetailViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("资讯详情");
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBackBlack"), "");
  setNavRightDefaultItemWithImageIcon(kit::Image::named("common_share"), "");
}

void NewsDetailViewController::viewWillAppear(bool animated) {
  X6FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) {
    auto& bar = navigation->navigationBar();
    // The bar background and shadow are images made from plain colors.
    bar.setBackgroundImage(ICImageHelper::getImageWithColor(kit::Color::rgb(236, 236, 236)));
    bar.setShadowImage(ICImageHelper::getImageWithColor(kit::Color::rgb(222, 230, 235)));
  }
  setNavTitleAttributesWithTextColor(kit::Color::black(), kit::Font::system(15));
  kit::Application::shared()->setStatusBarStyle(kit::Application::StatusBarStyle::Dark);
}

void NewsDetailViewController::viewWillDisappear(bool animated) {
  X6FatherViewController::viewWillDisappear(animated);
  // Sets Light on every exit, not whatever style was set before this screen.
  kit::Application::shared()->setStatusBarStyle(kit::Application::StatusBarStyle::Light);
}

void NewsDetailViewController::setNavLeftAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void NewsDetailViewController::setNavRightAction() {
  // The address is read at tap time, so a changed setting is shared as it stands.
  const auto address = kit::Settings::current().newsPageAddress();
  auto share = std::make_shared<ICShareView>();
  share->setShareTitle("咨询公告", "内容", address, address);
  share->showView();
}

void NewsDetailViewController::setLoadViewAction() {
  const auto [width, height] = kit::Screen::main().bounds().size;
  // Fills the screen less 64 points, so 568 gives 504.
  webView_ = std::make_shared<kit::WebView>(kit::Rect{0, 0, width, height - 64});
  webView_->setIdentifier("webView");
  // The cast succeeds because this class derives from kit::WebViewDelegate.
  webView_->setDelegate(std::dynamic_pointer_cast<kit::WebViewDelegate>(shared_from_this()));
  view()->addSubview(webView_);
  webView_->loadUrl(kit::Settings::current().newsPageAddress());
}

void NewsDetailViewController::setRefleshDataAction() {
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
}

void NewsDetailViewController::webViewDidStartLoad(kit::WebView&) {
  kit::ProgressHud::shared().show("正在加载", true);
}

void NewsDetailViewController::webViewDidFinishLoad(kit::WebView&) {
  kit::ProgressHud::shared().dismiss();
}

// The error text is ignored; a fixed failure message shows.
void NewsDetailViewController::webView_didFailLoadWithError(kit::WebView&, const std::string&) {
  kit::ProgressHud::shared().showError("加载失败", true);
}

}  // namespace shop

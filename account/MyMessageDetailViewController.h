#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "frame/SubpageViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/Nib.h"

namespace kit {
class Label;
class WebView;
}  // namespace kit

namespace shop {

// A stored push message on its own: title, full date and the content as HTML. Opened with init, setSourceDic,
// push; its view comes from the interface file of the same name.
class MyMessageDetailViewController : public SubpageViewController {
 public:
  MyMessageDetailViewController() : SubpageViewController("消息") {}

  static constexpr char kNibName[] = "MyMessageDetailViewController";
  static void registerInterfaceFile();

  std::string className() const override { return "MyMessageDetailViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "MyMessageDetailViewController" || SubpageViewController::isKindOfClass(name);
  }

  void loadView() override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  // Opens the record's link as the list does; nothing without one.
  void clickButtonBg();

  const kit::Json& sourceDic() const { return sourceDic_; }
  void setSourceDic(kit::Json record) { sourceDic_ = std::move(record); }
  std::shared_ptr<kit::Label> labelTitle() const { return labelTitle_.lock(); }
  void setLabelTitle(const std::shared_ptr<kit::Label>& label) { labelTitle_ = label; }
  std::shared_ptr<kit::Label> labelDate() const { return labelDate_.lock(); }
  void setLabelDate(const std::shared_ptr<kit::Label>& label) { labelDate_ = label; }
  std::shared_ptr<kit::WebView> webContent() const { return webContent_.lock(); }
  void setWebContent(const std::shared_ptr<kit::WebView>& webView) { webContent_ = webView; }

 private:
  static kit::Nib::Objects build(MyMessageDetailViewController& owner);

  kit::Json sourceDic_ = kit::Json::object();
  // The view tree owns them.
  std::weak_ptr<kit::Label> labelTitle_;
  std::weak_ptr<kit::Label> labelDate_;
  std::weak_ptr<kit::WebView> webContent_;
};

}  // namespace shop

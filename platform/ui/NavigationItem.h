#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"

namespace kit {

class View;

// What a screen shows in its navigation bar while it is the top of its stack.
class NavigationItem {
 public:
  using Items = std::vector<std::shared_ptr<BarButtonItem>>;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);

  const Items& leftItems() const { return left_; }
  void setLeftItems(Items items);
  // A null item removes them all.
  void setLeftItem(std::shared_ptr<BarButtonItem> item);
  const Items& rightItems() const { return right_; }
  void setRightItems(Items items);
  void setRightItem(std::shared_ptr<BarButtonItem> item);
  std::shared_ptr<BarButtonItem> rightItem() const { return right_.empty() ? nullptr : right_.front(); }

  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);

  // The bar showing this item redraws itself through this.
  void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void changed();

  std::string title_;
  std::shared_ptr<View> titleView_;
  Items left_;
  Items right_;
  bool hidesBackButton_ = false;
  std::function<void()> onChange_;
};

}  // namespace kit

#pragma once

#include <string>

#include "platform/ui/View.h"

namespace shop {

// A header for the home grid's section. The grid shows no header, so nothing makes one; it is kept for the day
// the home page gets a section title.
class HomePageHeaderView : public kit::View {
 public:
  using kit::View::View;

  std::string kind() const override;

  void awakeFromNib() override;
};

}  // namespace shop

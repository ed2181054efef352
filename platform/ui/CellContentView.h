#pragma once

#include <string>

#include "platform/ui/View.h"

namespace kit {

// The view inside a list cell that holds what the cell shows. Its kind names the cell it belongs to
// ("TableViewCellContentView"), as touch filters ask whether a touch landed on a row's content.
class CellContentView : public View {
 public:
  CellContentView(const Rect& frame, std::string kind);

  std::string kind() const override { return kind_; }

 private:
  std::string kind_;
};

}  // namespace kit

#pragma once

#include <string>

#include "platform/ui/ReusableCell.h"

namespace kit {

// An item of a collection. Its content view's kind is "CollectionViewCellContentView".
class CollectionViewCell : public ReusableCell {
 public:
  explicit CollectionViewCell(const Rect& frame = {}, std::string reuseIdentifier = {});

  std::string kind() const override { return "CollectionViewCell"; }
};

}  // namespace kit

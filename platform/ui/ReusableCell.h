#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace kit {

// What table and collection cells share: a reuse identifier under which a list keeps the cell for another row
// once it leaves the screen, a content view for what the cell shows, and the selected and highlighted states.
class ReusableCell : public View {
 public:
  // "selected" and "highlighted" when so, for dumps.
  std::string describe() const override;

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  const std::shared_ptr<View>& contentView() const { return contentView_; }

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  // Runs when a list hands the cell out again; clears the selection and the highlight. Everything else the
  // cell showed stays until the data source sets it.
  virtual void prepareForReuse();

 protected:
  ReusableCell(const Rect& frame, std::string reuseIdentifier, std::string contentKind);

 private:
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace kit

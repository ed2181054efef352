#pragma once

namespace kit {

class ScrollView;

// Told about a scroll view's movements; each call names the scroll view, so one delegate can serve several.
// Held weakly.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // The content offset changed, by a finger or by the program.
  virtual void scrollViewDidScroll(ScrollView& scrollView) { (void)scrollView; }
  // A finger let go and the content came to rest (on a page boundary when paging).
  virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
};

}  // namespace kit

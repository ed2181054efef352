#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Json.h"
#include "services/NetCallbacks.h"

namespace kit {
class RefreshFooter;
class RefreshHeader;
class ScrollView;
}  // namespace kit

namespace shop {

// The paging of a list with a pull-to-refresh header and a load-more footer: the page to ask for next, which
// reply still counts, replacing the list with a first page or appending a next one, and the footer running out.
class ListPager {
 public:
  // A page arrived for a load that still counts: the first page replaces the list, a next one is appended. Answers
  // how many records it held.
  using Received = std::function<std::size_t(const std::optional<kit::Json>& data, bool firstPage)>;

  // runsOut: an empty next page puts the footer in its no-more state ("没有更多了"); a first page takes it out.
  void attach(const kit::ScrollView& list, bool runsOut, Received received);

  // Runs where a load ends its control's spinning (the home tab dismisses its HUD there too).
  void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }

  // The page a request started now asks for.
  std::int32_t page() const { return page_; }

  // Page 1 from now on; replies for every earlier load stop counting. The callbacks keep owner until the reply.
  NetCallbacks firstPage(std::shared_ptr<void> owner);
  // The next page, unless a first page is still loading: its reply would be taken for the next page, so the footer
  // stops and nothing is asked.
  std::optional<NetCallbacks> nextPage(std::shared_ptr<void> owner);
  // Asks for the first page through the header; when a refresh already runs (and the header would ignore the
  // request), asks straight away, so the newest choice is what the list ends up showing.
  void refreshAfresh(const std::function<void()>& refresh);

 private:
  NetCallbacks callbacks(std::shared_ptr<void> owner, bool firstPage);
  void ended(unsigned generation, bool firstPage);
  void arrived(const std::optional<kit::Json>& data, bool firstPage);

  std::shared_ptr<kit::RefreshHeader> header_;
  std::shared_ptr<kit::RefreshFooter> footer_;
  bool runsOut_ = false;
  Received received_;
  std::function<void()> onEnd_;
  std::int32_t page_ = 0;
  // Bumped by each first page, so a reply for a load it superseded is dropped.
  unsigned generation_ = 0;
  bool loadingFirstPage_ = false;
};

}  // namespace shop

/*
 * Carries a list's paging across requests. firstPage and nextPage hand out NetCallbacks stamped
 * with the current generation. The success and failure callbacks drop replies whose generation is
 * stale, while ended and arrived move the header, the footer and the page number on.
 */
#include "store/ListPager.h"

#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"

namespace shop {

void ListPager::attach(const kit::ScrollView& list, bool runsOut, Received received) {
  header_ = list.refreshHeader();
  footer_ = list.refreshFooter();
  runsOut_ = runsOut;
  received_ = std::move(received);
  if (runsOut_) footer_->setTitle("没有更多了", kit::RefreshControl::State::NoMoreData);
}

NetCallbacks ListPager::firstPage(std::shared_ptr<void> owner) {
  page_ = 1;
  ++generation_;
  loadingFirstPage_ = true;
  // For example, generation 3 becomes 4 here, so a reply still coming for load 3 is dropped on
  // both success and failure.
  return callbacks(std::move(owner), true);
}

std::optional<NetCallbacks> ListPager::nextPage(std::shared_ptr<void> owner) {
  if (loadingFirstPage_) {
    footer_->endRefreshing();
    return std::nullopt;
  }
  return callbacks(std::move(owner), false);
}

void ListPager::refreshAfresh(const std::function<void()>& refresh) {
  if (header_->isRefreshing()) {
    refresh();
  } else {
    header_->beginRefreshing();
  }
}

NetCallbacks ListPager::callbacks(std::shared_ptr<void> owner, bool firstPage) {
  // Captured by value, so each callback compares the generation it was made under with the one
  // that is current when the reply comes.
  const unsigned generation = generation_;
  return {
      .endFn = [this, owner, generation, firstPage](const std::optional<kit::Bytes>&) { ended(generation, firstPage); },
      .successFn =
          [this, owner, generation, firstPage](const std::optional<kit::Json>& data, const kit::Json&) {
            if (generation == generation_) arrived(data, firstPage);
          },
      .failureFn =
          [this, owner, generation](const std::optional<std::string>&, const std::optional<std::string>& message,
                                    const std::optional<kit::Json>&) {
            // A failure with no message shows an empty error text.
            if (generation == generation_) kit::ProgressHud::shared().showError(message.value_or(""), true);
          },
  };
}

// A next page always ends the footer's spinning; a superseded first page leaves the header to the newer one.
void ListPager::ended(unsigned generation, bool firstPage) {
  if (firstPage && generation != generation_) return;
  if (onEnd_) onEnd_();
  if (!firstPage) return footer_->endRefreshing();
  loadingFirstPage_ = false;
  header_->endRefreshing();
}

void ListPager::arrived(const std::optional<kit::Json>& data, bool firstPage) {
  if (firstPage) {
    if (runsOut_) footer_->leaveNoMoreData();
    received_(data, true);
    // After a first page, the next request asks for page 2, whatever the page number was before.
    page_ = 2;
    return;
  }
  // An empty next page, as counted by received_, puts the footer in its no-more state only when
  // attach was told the list runs out. The page moves on either way.
  if (received_(data, false) == 0 && runsOut_) footer_->enterNoMoreData();
  ++page_;
}

}  // namespace shop

/*
 * Puts a refresh header and footer on a table. Each one runs pretendToLoad, which shows the HUD
 * and, after the delay, sets the page without any request and ends its own control.
 */
#include "ui/PretendedPaging.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

namespace shop {

std::shared_ptr<PretendedPaging> PretendedPaging::install(const std::shared_ptr<kit::TableView>& table, double delay) {
  // The constructor is private, so make_shared cannot reach it.
  std::shared_ptr<PretendedPaging> paging(new PretendedPaging(table, delay));
  // The controls hold the paging weakly, so a control firing after the paging is gone does
  // nothing.
  const std::weak_ptr weak = paging;
  table->setRefreshHeader(std::make_shared<kit::RefreshHeader>([weak] {
    if (auto owner = weak.lock()) owner->pretendToLoad(true);
  }));
  table->setRefreshFooter(std::make_shared<kit::RefreshFooter>([weak] {
    if (auto owner = weak.lock()) owner->pretendToLoad(false);
  }));
  return paging;
}

void PretendedPaging::pretendToLoad(bool firstPage) {
  kit::ProgressHud::shared().show("加载中...", true);
  kit::RunLoop::main()->after(delay_, [weak = weak_from_this(), firstPage] {
    auto owner = weak.lock();
    auto table = owner ? owner->table_.lock() : nullptr;
    if (table) {
      if (firstPage) {
        owner->page_ = 1;
        table->refreshHeader()->endRefreshing();
      } else {
        ++owner->page_;
        table->refreshFooter()->endRefreshing();
      }
    }
    // The HUD is dismissed even when the paging or the table is gone, so the text shown at the
    // start never stays up.
    kit::ProgressHud::shared().dismiss();
  });
}

}  // namespace shop

#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

namespace kit {

class TableView;
class TableViewCell;

// What a table shows. Held weakly.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView& tableView) {
    (void)tableView;
    return 1;
  }
  virtual int tableView_numberOfRowsInSection(TableView& tableView, int section) = 0;
  // Asked when the row comes into view; dequeue a free cell from the table before making one.
  virtual std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& tableView,
                                                                         const IndexPath& indexPath) = 0;
};

}  // namespace kit

#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "store/GoodsDetailCell.h"
#include "store/GoodsDetailViewController.h"
#include "tests/support/AppTest.h"

namespace shop::testing {

// The app launched on the home tab (its store and grid answered with nothing), the product page's interface
// files registered, and product pages opened as every opener does: init, setGameId, push.
class GoodsDetailFixture : public AppTest {
 protected:
  void SetUp() override;

  // Launches (signed in from a stored user when asked) and forgets the home tab's requests and HUD.
  void launchApp(bool signedIn = false);

  // A product with a discount, two tags, two languages, one publisher, Windows and Mac, an HTML description and
  // neither bundles nor DLCs; released long ago.
  kit::Json product(const std::string& id = "7") const;
  void replyProduct(const std::string& id, const kit::Json& data);
  // Pushes a new product page onto the stack on show and settles.
  std::shared_ptr<GoodsDetailViewController> open(const std::string& id);
  std::shared_ptr<GoodsDetailViewController> openProduct(const kit::Json& data);

  // The row as the table hands it out once scrolled into view; none while it is out of view.
  std::shared_ptr<GoodsDetailCell> row(GoodsDetailViewController& page, kit::IndexPath path);
  double rowHeight(GoodsDetailViewController& page, kit::IndexPath path);
};

}  // namespace shop::testing

/*
 * Builds the shared context, then copies the catalogue's accounts into the run state and grants
 * each account its owned products in the library.
 */
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

ShopContext::ShopContext(Catalogue catalogue, std::shared_ptr<kit::Clock> clock, std::function<std::string()> baseUrl)
    : catalogue(std::move(catalogue)),
      clock(std::move(clock)),
      baseUrl(std::move(baseUrl)),
      products(this->catalogue, this->baseUrl, this->clock),
      orders(this->catalogue),
      gate(state.sessions) {
  state.accounts = this->catalogue.accounts();
  for (const auto& account : state.accounts) {
    for (auto productId : account.owned) state.library.grant(account.id, productId);
  }
}

}  // namespace shop::server::demo

#include <cstdio>

#include "platform/core/RunLoop.h"

int main() {
  auto loop = kit::RunLoop::main();
  loop->post([&] { loop->stop(); });
  loop->run();
  std::puts("shop: the app is not built yet");
  return 0;
}

// shop-push: drops a push message into the spool folder of the app running over a data folder, as the push
// service would deliver it.

#include <iostream>
#include <string>
#include <vector>

#include "cli/PushCommand.h"

int main(int argc, char** argv) {
  return shop::cli::PushCommand::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

#pragma once

#include <memory>

#include "platform/image/Image.h"

namespace kit {

// One picture of a movie and when it shows, in seconds from the movie's start.
struct MovieFrame {
  std::shared_ptr<Image> image;
  double time = 0;
};

}  // namespace kit

#pragma once

#include <turbojpeg.h>

namespace kit {

// A libjpeg-turbo compressor or decompressor, destroyed with its owner.
struct TurboJpegHandle {
  tjhandle handle;
  ~TurboJpegHandle() {
    if (handle) tjDestroy(handle);
  }
};

}  // namespace kit

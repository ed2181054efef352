#pragma once

namespace kit {

// libcurl's process-wide set-up, done once before the first handle is made.
void ensureCurlGlobal();

}  // namespace kit

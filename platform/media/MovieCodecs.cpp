/*
 * Opens the codecs' module on the first shared() call and keeps the result, null included, for
 * every later call.
 */
#include "platform/media/MovieCodecs.h"

#include "platform/core/LoadableModule.h"

namespace kit {

MovieCodecs* MovieCodecs::shared() {
  static MovieCodecs* const codecs = LoadableModule::create<MovieCodecs>(kModuleFile, kFactory);
  return codecs;
}

}  // namespace kit

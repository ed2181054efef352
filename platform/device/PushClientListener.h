#pragma once

#include <string>

namespace kit {

// The push client's state as it reports it.
enum class PushClientState { Starting = 0, Started = 1, Stopped = 2 };

// What the push client tells the app; always on the main loop.
class PushClientListener {
 public:
  virtual ~PushClientListener() = default;

  virtual void clientRegistered(const std::string& /*clientId*/) {}
  virtual void stateChanged(PushClientState /*state*/) {}
  virtual void messageSent(const std::string& /*messageId*/, int /*result*/) {}
  virtual void errorOccurred(const std::string& /*error*/) {}
  virtual void pushModeSet(bool /*off*/) {}
  // A payload arrived; its bytes are fetched by id from the client.
  virtual void payloadArrived(const std::string& /*payloadId*/, const std::string& /*taskId*/,
                              const std::string& /*messageId*/, const std::string& /*appId*/) {}
};

}  // namespace kit

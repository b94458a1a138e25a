#pragma once
// Stand-in of the push-messaging service: message and token events, topic subscription,
// the automatic token registration switch and the notification permission request.

#include <functional>
#include <string>

#include "sdk/standins/StandinSupport.h"

namespace Olvane::Sdk::Standins {

class MessagingService {
 public:
  static MessagingService& Instance();
  void Reset();
  CallLog& Calls() { return calls_; }

  Callbacks<std::string> MessageReceived;
  Callbacks<std::string> TokenReceived;
  void SubscribeAsync(const std::string& topic, std::function<void(bool)> done);
  void SetTokenRegistrationOnInitEnabled(bool enabled);
  void RequestPermission(std::function<void(bool)> done);

  // The test's side; any thread.
  void DeliverToken(const std::string& token) { TokenReceived.Raise(token); }
  void DeliverMessage(const std::string& message) { MessageReceived.Raise(message); }

 private:
  MessagingService() = default;
  CallLog calls_;
};

}  // namespace Olvane::Sdk::Standins

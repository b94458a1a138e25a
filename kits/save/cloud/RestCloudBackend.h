#pragma once
// The kit's REST back-end: PUT, GET and DELETE on "<base>/<user>/<slot>" with the JSON
// body {"blob","ticks"}. Only https:// is used, with the system's certificate and host
// checks; plain http:// only reaches a loopback host, and only while the engine's web
// service allows it (tests). The Authorization value is sent as given and never logged.
// A download that fails or whose answer does not read is a Failed payload (logged), never
// "no cloud copy"; 404 is "no cloud copy". Main thread.

#include <cstdint>
#include <optional>
#include <string>

#include "kits/save/cloud/iCloudSaveBackend.h"

namespace CoreModules::SaveLoadSystem::Cloud {

class RestCloudBackend final : public iCloudSaveBackend {
 public:
  // Trailing "/" characters of the base are removed.
  RestCloudBackend(std::string baseUrl, std::string userId, std::optional<std::string> authHeader = std::nullopt,
                   int timeoutSec = 15);

  // Configuration only: a base address and a user id. The server judges the header.
  bool IsAuthenticated() const override { return !_userId.empty() && !_baseUrl.empty(); }
  engine::Task<bool> UploadAsync(std::string slot, std::string blob, std::int64_t timestampUtcTicks) override;
  engine::Task<CloudPayload> DownloadAsync(std::string slot) override;
  engine::Task<bool> DeleteAsync(std::string slot) override;

  // "<base>/<escaped user>/<escaped slot>"; every byte but letters, digits and "-._~" is
  // percent-escaped, so each stays one path segment. A user id or slot that is empty, "."
  // or ".." is no name but a path step: no request is made for it (logged; an upload or
  // delete answers false, a download a Failed payload).
  std::string Url(const std::string& slot) const;
  static std::string Escape(const std::string& text);
  static bool IsSegment(const std::string& text);
  // A download's answer body: a copy, "no copy" (an object without a blob) or a Failed
  // payload (logged) for text that does not read.
  static CloudPayload ReadAnswer(const std::string& text);
  // The largest answer read, in bytes.
  static constexpr std::size_t MaxAnswerBytes = 64u * 1024u * 1024u;

 private:
  bool Addressable(const std::string& slot) const;

  std::string _baseUrl;
  std::string _userId;
  std::optional<std::string> _authHeader;
  int _timeoutSec;
};

}  // namespace CoreModules::SaveLoadSystem::Cloud

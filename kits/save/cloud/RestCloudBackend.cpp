/*
 * Turns each upload, download and delete into one HTTP request. All three pass the same gates in
 * order: configuration, path names, then the engine's rule for addresses; a refusal at one of them
 * ends the task before a request is sent. Send turns the request's callback into a task and hands
 * back the finished request, whose result the caller has to judge. ReadAnswer then sorts a
 * downloaded body into a copy, no copy or a failure.
 */
#include "kits/save/cloud/RestCloudBackend.h"

#include <memory>

#include "engine/json/JsonReader.h"
#include "engine/reflect/Reflect.h"
#include "engine/web/WebRequest.h"
#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem::Cloud {

namespace {

// The member names are the JSON keys of the wire format: renaming one changes what is sent and
// read.
struct CloudDto {
  std::string blob;
  std::int64_t ticks = 0;
};
QV_REFLECT(CloudDto, blob, ticks)

bool Allowed(const std::string& url) {
  std::string reason;
  if (engine::Web::IsAllowedUrl(url, &reason)) return true;
  // The address holds no secret; the header is never part of a log line.
  DebugLogger::Error("Cloud: refused address (" + reason + ").");
  return false;
}

// Sends and completes on the main thread with the finished request.
engine::Task<std::shared_ptr<engine::WebRequest>> Send(std::shared_ptr<engine::WebRequest> request,
                                                       const std::optional<std::string>& auth, int timeoutSec) {
  // Send is no coroutine, so the `auth` reference is used up before it returns.
  if (auth && !auth->empty()) request->SetHeader("Authorization", *auth);
  request->SetTimeoutSeconds(timeoutSec);
  request->SetMaxResponseBytes(RestCloudBackend::MaxAnswerBytes);
  engine::TaskSource<std::shared_ptr<engine::WebRequest>> source;
  // The callback holds its own reference to the request, which keeps it alive until then. It
  // passes the request on whatever the outcome, so callers test Result() themselves.
  request->Send([source, request](engine::WebRequest&) { source.SetResult(request); });
  return source.GetTask();
}

}  // namespace

// A base ending in "///" loses all three; one made of slashes alone ends up empty and so counts as
// not configured.
RestCloudBackend::RestCloudBackend(std::string baseUrl, std::string userId, std::optional<std::string> authHeader,
                                   int timeoutSec)
    : _baseUrl(std::move(baseUrl)), _userId(std::move(userId)), _authHeader(std::move(authHeader)),
      _timeoutSec(timeoutSec) {
  while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
}

std::string RestCloudBackend::Escape(const std::string& text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // A plain char may be negative for bytes above 127, and the shift below would then index
    // outside Hex.
    const auto c = static_cast<unsigned char>(ch);
    // Explicit ranges keep the set the same under every locale, which isalnum would not.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out.push_back(ch);
    } else {
      // "/" is 0x2F: the high half 2 and the low half 15 give "%2F".
      out.push_back('%');
      out.push_back(Hex[c >> 4]);
      out.push_back(Hex[c & 15]);
    }
  }
  return out;
}

// Escape leaves dots as they are, so "." and ".." have to be caught here, by comparing the whole
// text; "a..b" passes.
bool RestCloudBackend::IsSegment(const std::string& text) { return !text.empty() && text != "." && text != ".."; }

bool RestCloudBackend::Addressable(const std::string& slot) const {
  if (IsSegment(_userId) && IsSegment(slot)) return true;
  // "." and ".." are path steps, not names: the request would reach the user's whole
  // collection or leave the base address.
  DebugLogger::Error("Cloud: the user id or the slot is empty, \".\" or \"..\"; no request is sent.");
  return false;
}

std::string RestCloudBackend::Url(const std::string& slot) const {
  return _baseUrl + "/" + Escape(_userId) + "/" + Escape(slot);
}

engine::Task<bool> RestCloudBackend::UploadAsync(std::string slot, std::string blob, std::int64_t ticks) {
  if (!IsAuthenticated()) co_return false;
  if (!Addressable(slot)) co_return false;
  const std::string url = Url(slot);
  if (!Allowed(url)) co_return false;
  auto request = engine::WebRequest::Put(url, engine::ToJsonText(CloudDto{std::move(blob), ticks}));
  request->SetHeader("Content-Type", "application/json");
  const auto done = co_await Send(request, _authHeader, _timeoutSec);
  if (done->Result() != engine::WebResult::Success) {
    DebugLogger::Warn("Cloud upload '" + slot + "' failed: " + std::string(engine::EnumName(done->Result()).value_or("?")) + " " +
                      std::to_string(done->ResponseCode()) + ".");
    co_return false;
  }
  co_return true;
}

engine::Task<CloudPayload> RestCloudBackend::DownloadAsync(std::string slot) {
  // An unconfigured back-end answers None here, not Failed; CloudSyncService asks IsAuthenticated
  // first and so tells the two apart.
  if (!IsAuthenticated()) co_return CloudPayload::None();
  if (!Addressable(slot)) co_return CloudPayload::Failure();
  const std::string url = Url(slot);
  if (!Allowed(url)) co_return CloudPayload::Failure();
  const auto done = co_await Send(engine::WebRequest::Get(url), _authHeader, _timeoutSec);
  // Tested before the result, so that a missing copy cannot end up as a failure.
  if (done->ResponseCode() == 404) co_return CloudPayload::None();
  if (done->Result() != engine::WebResult::Success) {
    DebugLogger::Warn("Cloud download '" + slot + "' failed: " + std::string(engine::EnumName(done->Result()).value_or("?")) +
                      " " + std::to_string(done->ResponseCode()) + ".");
    co_return CloudPayload::Failure();
  }
  co_return ReadAnswer(done->Text());
}

CloudPayload RestCloudBackend::ReadAnswer(const std::string& text) {
  engine::Json json;
  std::string error;
  CloudDto dto;
  bool hasBlob = false;
  // A failed parse is noticed further down only through the text left in `error`.
  if (engine::JsonReader::TryParse(text, json, error, engine::JsonLimits{.maxBytes = MaxAnswerBytes})) {
    if (!json.is_object()) {
      error = "the answer is not an object";
    } else {
      // Asked of the JSON itself, since dto.blob is empty both when the member is missing and when
      // it is "".
      const auto blob = json.find("blob");
      hasBlob = blob != json.end() && blob->is_string();
      if (!engine::FromJson(json, dto)) error = "members of the wrong type";
    }
  }
  if (!error.empty()) {
    DebugLogger::Error("Cloud download parse: " + error);
    return CloudPayload::Failure();
  }
  // An object without a blob is "no copy"; an empty blob is a copy.
  if (!hasBlob) return CloudPayload::None();
  return CloudPayload{true, std::move(dto.blob), dto.ticks, false};
}

engine::Task<bool> RestCloudBackend::DeleteAsync(std::string slot) {
  if (!IsAuthenticated()) co_return false;
  if (!Addressable(slot)) co_return false;
  const std::string url = Url(slot);
  if (!Allowed(url)) co_return false;
  const auto done = co_await Send(engine::WebRequest::Delete(url), _authHeader, _timeoutSec);
  // A second delete gets 404 and still answers true; a 500 answers false.
  co_return done->Result() == engine::WebResult::Success || done->ResponseCode() == 404;
}

}  // namespace CoreModules::SaveLoadSystem::Cloud

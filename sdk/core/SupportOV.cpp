// The help centre's feedback mail and the stored consent answer.
#include <cstdio>

#include "engine/devices/Application.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/storage/StoredPreferences.h"
#include "sdk/core/ConsentSettings.h"
#include "sdk/core/OVDebug.h"
#include "sdk/core/OVHelpCenter.h"
#include "sdk/core/OVLinks.h"
#include "sdk/core/ServicesManagerOV.h"

namespace Olvane::Sdk {

namespace {
// Percent-encodes everything but the unreserved characters.
std::string EscapeDataString(const std::string& text) {
  // Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: a space turns
  // into %20, and é (C3 A9) into %C3%A9. The unsigned type matters because std::isalnum is
  // undefined for negative values.
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      // Room for the percent sign, two hex digits and the terminator.
      char buf[4];
      std::snprintf(buf, sizeof(buf), "%%%02X", c);
      out += buf;
    }
  }
  return out;
}
}  // namespace

std::string OVHelpCenter::Send(const std::optional<std::string>& customSubject) {
  // An absent and an empty custom subject both fall back to the product name.
  const std::string subject = customSubject && !customSubject->empty()
                                  ? *customSubject
                                  : engine::Application::ProductName() + " - Feedback";
  // Subject and body are escaped separately, since a raw & would start a new mail field. Escaping
  // also turns the body's line breaks into %0A; raw ones would make OVLinks::IsOpenable refuse the
  // address.
  const std::string url = "mailto:" + std::string(SUPPORT_EMAIL) + "?subject=" + EscapeDataString(subject) +
                          "&body=" + EscapeDataString(BuildBody());
  // The result is dropped, so the caller gets the address back even when it was refused.
  OVLinks::Open(url);
  return url;
}

std::string OVHelpCenter::BuildBody() {
  const char* end = "\n";
  std::string body;
  body += std::string("feedBack") + end;
  body += end;
  body += "App name: " + engine::Application::ProductName() + end;
  body += "Version: " + engine::Application::Version() + end;
  body += "Language: " + engine::DeviceInfo::SystemLanguage() + end;
  body += "Model: " + engine::DeviceInfo::DeviceModel() + end;
  body += "System version: " + engine::DeviceInfo::OperatingSystem() + end;
  body += "Current Level: " + std::to_string(GetCurrentLevel()) + end;
  return body;
}

// Level 0 stands for every case without an answer: quitting, no runtime, no manager, no provider,
// or a provider that throws. The mail can thus be built at any time.
int OVHelpCenter::GetCurrentLevel() {
  try {
    if (ServicesManagerOV::IsQuitting()) return 0;
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    // Searched directly because the singleton base's Instance() logs an error when it finds
    // nothing.
    auto* manager = rt ? rt->FindFirst<ServicesManagerOV>() : nullptr;
    if (!manager || !manager->LevelProvider()) return 0;
    return manager->LevelProvider()();
  } catch (...) {
    return 0;
  }
}

ConsentStatus ConsentSettings::Get() {
  const int stored = engine::StoredPreferences::GetInt(Key, 0);
  // Checked before the cast, so a stored 7 gives a warning and Unknown. A missing key reads as 0
  // and passes.
  if (stored < 0 || stored > 2) {
    OVDebug::LogWarning("Consent lưu không hợp lệ (" + std::to_string(stored) + "), coi như chưa trả lời.");
    return ConsentStatus::Unknown;
  }
  return static_cast<ConsentStatus>(stored);
}

void ConsentSettings::Set(ConsentStatus status) {
  engine::StoredPreferences::SetInt(Key, static_cast<int>(status));
  engine::StoredPreferences::Save();
}

}  // namespace Olvane::Sdk

#include "sdk/core/OVLinks.h"

namespace Olvane::Sdk {

bool OVLinks::IsOpenable(const std::string& url) {
  auto startsWith = [&](const char* prefix) {
    const std::string p(prefix);
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    }
    return true;
  };
  const bool clean = url.find_first_of("\r\n\t ") == std::string::npos;
  return clean && (startsWith("https://") || startsWith("market://") || startsWith("mailto:"));
}

bool OVLinks::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    OVDebug::LogError("Refused to open \"" + url + "\": only https:// and store links are opened.");
    return false;
  }
  engine::Application::OpenUrl(url);
  return true;
}

}  // namespace Olvane::Sdk

/*
 * Plays presets and patterns by calling Java methods through the bridge. Initialize fetches the
 * activity, vibrator and context references and the API level, which the later calls rely on, so
 * it has to run first. From API 26 vibrations go through a VibrationEffect object; below that the
 * older vibrate calls are used, which take no amplitude. Bridge calls outside the destructor run
 * inside Guarded, and after one failure the provider makes no more of them.
 */
#include "kits/haptics/AndroidHapticProvider.h"

#include "engine/devices/DeviceInfo.h"
#include "engine/format/Format.h"
#include "kits/haptics/HapticKitLog.h"

namespace HapticKit {

using Arg = IAndroidBridge::Arg;

// Types not listed keep a length of 0, so a new HapticType needs an entry here, and a larger array
// if its value is 34 or more.
const std::array<std::int64_t, 34> AndroidHapticProvider::PresetDurations = [] {
  std::array<std::int64_t, 34> d{};
  d[static_cast<int>(HapticType::Light)] = 35;
  d[static_cast<int>(HapticType::Medium)] = 65;
  d[static_cast<int>(HapticType::Heavy)] = 100;
  d[static_cast<int>(HapticType::Rigid)] = 50;
  d[static_cast<int>(HapticType::Soft)] = 80;
  d[static_cast<int>(HapticType::Success)] = 80;
  d[static_cast<int>(HapticType::Warning)] = 120;
  d[static_cast<int>(HapticType::Error)] = 150;
  d[static_cast<int>(HapticType::Selection)] = 20;
  d[static_cast<int>(HapticType::Pop)] = 50;
  d[static_cast<int>(HapticType::Peek)] = 30;
  d[static_cast<int>(HapticType::CustomLong)] = 300;
  return d;
}();

AndroidHapticProvider::AndroidHapticProvider(std::shared_ptr<IAndroidBridge> bridge)
    : _bridge(bridge ? std::move(bridge) : AndroidBridge::Current()) {}

AndroidHapticProvider::~AndroidHapticProvider() {
  if (_failed) return;
  for (IAndroidBridge::Ref r : {_vibrationEffectClass, _context, _vibrator, _currentActivity, _hostraPlayer}) {
    // Zero marks a reference that was never obtained, such as the effect class below API 26. Each
    // release has its own try, so one throw neither skips the rest nor escapes the destructor.
    if (r == 0) continue;
    try {
      _bridge->Release(r);
    } catch (...) {
      // Nothing to report at tear-down.
    }
  }
}

bool AndroidHapticProvider::OnAndroid() const { return engine::DeviceInfo::Platform() == engine::Platform::Android; }

template <class Fn>
bool AndroidHapticProvider::Guarded(const char* what, Fn&& fn) {
  std::string reason;
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
    reason = "an unknown error";
  }
  // Tested before the flag is set, or even the first failure would go unlogged. Marking support as
  // checked makes IsSupported answer false without asking the bridge again.
  if (!_failed) {
    HapticKitLog::Warning(
        engine::Format("[HapticKit] Android vibration is unavailable ({0}: {1}); vibrations stay off", what, reason));
  }
  _failed = true;
  _supportChecked = true;
  _isSupported = false;
  return false;
}

std::int64_t AndroidHapticProvider::PresetDuration(HapticType type) {
  const auto index = static_cast<std::int32_t>(type);
  // The signed cast lets negative values be caught here, before the conversion to an unsigned
  // index.
  if (index < 0 || index >= static_cast<std::int32_t>(PresetDurations.size())) return 65;
  return PresetDurations[static_cast<std::size_t>(index)];
}

int AndroidHapticProvider::AndroidVersion() {
  if (_androidVersion >= 0) return _androidVersion;
  // -1 means not read yet, 0 means unknown. Storing 0 first keeps a failed parse from being
  // repeated, and an unknown level takes the path for old devices. "API-33" gives 3 * 10 + 3 = 33.
  _androidVersion = 0;
  const std::string& os = engine::DeviceInfo::OperatingSystem();
  const auto at = os.find("API-");
  if (at != std::string::npos && os.size() >= at + 6) {
    const char a = os[at + 4];
    const char b = os[at + 5];
    if (a >= '0' && a <= '9' && b >= '0' && b <= '9') _androidVersion = (a - '0') * 10 + (b - '0');
  }
  return _androidVersion;
}

void AndroidHapticProvider::Initialize() {
  if (!OnAndroid() || _failed) return;
  Guarded("start-up", [&] {
    _hostraPlayer = _bridge->FindClass(PlayerClass);
    _currentActivity = _bridge->GetStaticObjectField(_hostraPlayer, CurrentActivityField);
    _vibrator = _bridge->CallObjectMethod(_currentActivity, "getSystemService", {Arg(std::string("vibrator"))});
    _context = _bridge->CallObjectMethod(_currentActivity, "getApplicationContext", {});
    const int level = AndroidVersion();
    // Both conditions are true from level 26 on, so the flag and the effect class go together; a
    // failed class lookup turns the whole provider off.
    _isApiOreoPlus = level > 25;
    if (level >= 26) _vibrationEffectClass = _bridge->FindClass("android.os.VibrationEffect");
  });
}

bool AndroidHapticProvider::IsSupported() {
  if (_supportChecked) return _isSupported;
  // Set before the check so the first answer is kept, whatever it is. Asking before Initialize
  // would therefore fix an answer obtained without a context.
  _supportChecked = true;
  if (!OnAndroid() || _failed) {
    _isSupported = false;
    return false;
  }
  Guarded("vibrator check", [&] {
    const IAndroidBridge::Ref contextClass = _bridge->FindClass("android.content.Context");
    const std::string service = _bridge->GetStaticStringField(contextClass, "VIBRATOR_SERVICE");
    const IAndroidBridge::Ref vibrator = _bridge->CallObjectMethod(_context, "getSystemService", {Arg(service)});
    _isSupported = _bridge->CallBoolMethod(vibrator, "hasVibrator", {});
    _bridge->Release(vibrator);
    _bridge->Release(contextClass);
  });
  return _isSupported;
}

void AndroidHapticProvider::Play(HapticType type, HapticIntensity intensity) {
  if (!OnAndroid() || _failed) return;
  // Has no one-shot length, so it is sent as a pattern instead.
  if (type == HapticType::Nope) {
    PlayPattern(HapticPattern::Nope());
    return;
  }
  VibrateOneShot(PresetDuration(type), static_cast<int>(intensity));
}

void AndroidHapticProvider::VibrateOneShot(std::int64_t duration, int amplitude) {
  Guarded("one shot", [&] {
    if (_isApiOreoPlus) {
      const IAndroidBridge::Ref effect = _bridge->CallStaticObjectMethod(
          _vibrationEffectClass, "createOneShot", {Arg(duration), Arg(static_cast<std::int32_t>(amplitude))});
      // The Object wrapper marks the argument as a Java reference, unlike the plain number passed
      // in the other branch.
      _bridge->CallVoidMethod(_vibrator, "vibrate", {Arg(IAndroidBridge::Object{effect})});
      _bridge->Release(effect);
    } else {
      _bridge->CallVoidMethod(_vibrator, "vibrate", {Arg(duration)});
    }
  });
}

void AndroidHapticProvider::PlayPattern(const HapticPattern& pattern) {
  if (!OnAndroid() || _failed) return;
  Guarded("pattern", [&] {
    if (_isApiOreoPlus) {
      // Android requires as many amplitudes as timings; a mismatch throws and so switches the
      // provider off.
      const IAndroidBridge::Ref effect = _bridge->CallStaticObjectMethod(
          _vibrationEffectClass, "createWaveform",
          {Arg(pattern.timings), Arg(pattern.amplitudes), Arg(static_cast<std::int32_t>(pattern.repeat))});
      _bridge->CallVoidMethod(_vibrator, "vibrate", {Arg(IAndroidBridge::Object{effect})});
      _bridge->Release(effect);
    } else {
      _bridge->CallVoidMethod(_vibrator, "vibrate", {Arg(pattern.timings), Arg(static_cast<std::int32_t>(pattern.repeat))});
    }
  });
}

void AndroidHapticProvider::Cancel() {
  if (!OnAndroid() || _failed) return;
  Guarded("cancel", [&] { _bridge->CallVoidMethod(_vibrator, "cancel", {}); });
}

}  // namespace HapticKit

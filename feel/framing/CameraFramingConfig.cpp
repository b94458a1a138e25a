#include "feel/framing/CameraFramingConfig.h"

#include <algorithm>
#include <utility>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Feel {

bool CameraFramingConfig::TryGetBand(float aspect, FramingBand& band) const {
  const FramingBand* best = nullptr;
  for (const FramingBand& candidate : bands) {
    if (!candidate.Contains(aspect)) continue;
    if (best == nullptr || candidate.Width() < best->Width()) best = &candidate;
  }
  band = best != nullptr ? *best : FramingBand{};
  return best != nullptr;
}

SafeFrame CameraFramingConfig::ResolveSafeFrame(const SafeFrame& deviceSafeArea) const {
  const SafeFrame hud(hudInsetLeft, hudInsetRight, hudInsetBottom, hudInsetTop);
  return useDeviceSafeArea ? hud.Union(deviceSafeArea) : hud;
}

FramingBand CameraFramingConfig::NeutralBand(std::string bandName, float min, float max) {
  FramingBand band;
  band.name = std::move(bandName);
  band.aspectMin = min;
  band.aspectMax = max;
  return band;
}

void CameraFramingConfig::PopulateDefaultBands() {
  if (!bands.empty()) {
    engine::Log::Warning(engine::Format("[Framing] {0} đã có {1} dải; không ghi đè.", name, BandCount()));
    return;
  }
  bands.push_back(NeutralBand("9:21+ (máy rất cao)", 0.4f, 0.447f));
  bands.push_back(NeutralBand("9:19.5 (đa số điện thoại)", 0.447f, 0.487f));
  bands.push_back(NeutralBand("9:18 – 9:19", 0.487f, 0.52f));
  bands.push_back(NeutralBand("9:16 (máy cũ)", 0.52f, 0.6f));
  bands.push_back(NeutralBand("10:16 – 5:8", 0.6f, 0.68f));
  bands.push_back(NeutralBand("3:4 (tablet, iPad)", 0.68f, 0.8f));
  bands.push_back(NeutralBand("Gần vuông (máy gập mở)", 0.8f, 1.05f));
}

void CameraFramingConfig::Validate() {
  if (minVerticalFov > maxVerticalFov) maxVerticalFov = minVerticalFov;
}


std::shared_ptr<const CameraFramingConfig> CameraFramingConfig::Load(std::string_view assetName) {
  auto config = std::make_shared<CameraFramingConfig>();
  config->name = std::string(assetName);
  if (!engine::Resources::TryLoadConfig(assetName, *config)) return nullptr;
  config->Validate();
  return config;
}

}  // namespace Quorvel::Feel

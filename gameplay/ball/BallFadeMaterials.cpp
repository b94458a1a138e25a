#include "gameplay/ball/BallFadeMaterials.h"

#include <map>
#include <utility>

namespace Quorvel::Gameplay {

namespace {

struct Ids {
  int srcBlend = engine::PropertyToId("_SrcBlend");
  int dstBlend = engine::PropertyToId("_DstBlend");
  int srcBlendAlpha = engine::PropertyToId("_SrcBlendAlpha");
  int dstBlendAlpha = engine::PropertyToId("_DstBlendAlpha");
  int zWrite = engine::PropertyToId("_ZWrite");
  int alphaClip = engine::PropertyToId("_AlphaClip");
  int surface = engine::PropertyToId("_Surface");
  int blend = engine::PropertyToId("_Blend");
};

const Ids& PropertyIds() {
  static const Ids ids;
  return ids;
}

// A cached entry remembers its source weakly, so a source freed and a new material at the
// same address never share a variant.
struct Entry {
  std::weak_ptr<engine::Material> source;
  std::shared_ptr<engine::Material> variant;
};

std::map<const engine::Material*, Entry>& Cache() {
  static std::map<const engine::Material*, Entry> cache;
  return cache;
}

}  // namespace

bool BallFadeMaterials::AlreadyBlends(const engine::Material& material) {
  const Ids& ids = PropertyIds();
  // Both tests must hold: a queue of 3000 with _DstBlend 10 blends, while 2450 with _DstBlend 0
  // does not. A material without _DstBlend is judged by its queue alone.
  return material.RenderQueue() >= FirstBlendedQueue &&
         (!material.HasProperty(ids.dstBlend) || material.GetFloat(ids.dstBlend) > 0.5f);
}

bool BallFadeMaterials::CanConvert(const engine::Material& material) {
  const Ids& ids = PropertyIds();
  return material.HasProperty(ids.srcBlend) && material.HasProperty(ids.dstBlend);
}

bool BallFadeMaterials::CanDissolve(const engine::Material* source) {
  return source && (AlreadyBlends(*source) || CanConvert(*source));
}

std::shared_ptr<engine::Material> BallFadeMaterials::GetDissolveVariant(const std::shared_ptr<engine::Material>& source) {
  if (!source) return nullptr;
  if (AlreadyBlends(*source)) return source;
  auto& cache = Cache();
  auto it = cache.find(source.get());
  if (it != cache.end()) {
    // lock() yields null once the source is gone, which cannot equal the non-null source, so a
    // stale entry at a reused address is erased and rebuilt below.
    if (it->second.source.lock() == source) return it->second.variant;
    cache.erase(it);
  }
  std::shared_ptr<engine::Material> variant = CanConvert(*source) ? CreateVariant(*source) : nullptr;
  // The entry owns the variant but not the source, so a variant stays alive until its entry is
  // replaced or ResetStatics runs.
  cache.emplace(source.get(), Entry{source, variant});
  return variant;
}

std::shared_ptr<engine::Material> BallFadeMaterials::CreateVariant(const engine::Material& source) {
  const Ids& ids = PropertyIds();
  // Works on a copy, so the authored material keeps its own state for every other user.
  auto variant = std::make_shared<engine::Material>(source);
  variant->name = source.name + " (Dissolve)";
  variant->SetRenderQueue(TransparentQueue);
  variant->SetFloat(ids.srcBlend, 5.0f);   // source alpha
  variant->SetFloat(ids.dstBlend, 10.0f);  // one minus source alpha
  if (variant->HasProperty(ids.srcBlendAlpha)) variant->SetFloat(ids.srcBlendAlpha, 1.0f);
  if (variant->HasProperty(ids.dstBlendAlpha)) variant->SetFloat(ids.dstBlendAlpha, 10.0f);
  // With depth writes on, the fading surface would still hide what is drawn behind it later.
  if (variant->HasProperty(ids.zWrite)) variant->SetFloat(ids.zWrite, 0.0f);
  if (variant->HasProperty(ids.alphaClip)) variant->SetFloat(ids.alphaClip, 0.0f);
  variant->DisableKeyword("_ALPHATEST_ON");
  if (variant->HasProperty(ids.surface)) {
    variant->SetFloat(ids.surface, 1.0f);
    if (variant->HasProperty(ids.blend)) variant->SetFloat(ids.blend, 0.0f);
    variant->EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
    variant->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    variant->DisableKeyword("_ALPHAMODULATE_ON");
  }
  variant->SetOverrideTag("RenderType", "Transparent");
  // These passes ignore the blend factors; left on, a nearly invisible ball would still fill depth
  // and cast a full shadow.
  variant->SetShaderPassEnabled("DepthOnly", false);
  variant->SetShaderPassEnabled("DepthNormals", false);
  variant->SetShaderPassEnabled("ShadowCaster", false);
  return variant;
}

void BallFadeMaterials::ResetStatics() { Cache().clear(); }

int BallFadeMaterials::CachedCount() { return static_cast<int>(Cache().size()); }

}  // namespace Quorvel::Gameplay

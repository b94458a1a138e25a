#pragma once
// The transition shaders by name, one cached material each, the shader property names,
// keywords and blend modes the effects set, and the device tier the costly effects read.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Material.h"

namespace CoreModules::TransitionSystem::Effects {

struct TransitionShaderNames {
  static constexpr const char* MaskWipe = "Hidden/CoreModules/Transition/MaskWipe";
  static constexpr const char* Pixelate = "Hidden/CoreModules/Transition/Pixelate";
  static constexpr const char* Dissolve = "Hidden/CoreModules/Transition/Dissolve";
  static constexpr const char* Blinds = "Hidden/CoreModules/Transition/Blinds";
  static constexpr const char* Bubbles = "Hidden/CoreModules/Transition/Bubbles";
  static constexpr const char* CannonZoom = "Hidden/CoreModules/Transition/CannonZoom";
  static constexpr const char* ScreenBlur = "Hidden/CoreModules/Transition/ScreenBlur";
  // Where the kit's own programs live when no asset carries the name above.
  static constexpr const char* KitFolder = "Transitions/";
};

class TransitionMaterials {
 public:
  static const std::shared_ptr<engine::Material>& MaskWipe();
  static const std::shared_ptr<engine::Material>& Pixelate();
  static const std::shared_ptr<engine::Material>& Dissolve();
  static const std::shared_ptr<engine::Material>& Blinds();
  static const std::shared_ptr<engine::Material>& Bubbles();
  static const std::shared_ptr<engine::Material>& CannonZoom();
  // Null while its shader is missing (no log line; the next read tries again).
  static std::shared_ptr<engine::Material> ScreenBlur();

  // The shader asset a name draws with: the name itself, else the kit's folder with the
  // name's last segment; none when neither exists.
  static std::optional<std::string> ResolveShader(const std::string& name);
  // Forgets every material (tests; a destroyed material is made again on the next read).
  static void Reset();
};

struct TransitionProps {
  static constexpr const char* Progress = "_Progress";
  static constexpr const char* Color = "_Color";
  static constexpr const char* Softness = "_Softness";
  static constexpr const char* Invert = "_Invert";
  static constexpr const char* Blocks = "_Blocks";
  static constexpr const char* NoiseScale = "_NoiseScale";
  static constexpr const char* EdgeWidth = "_EdgeWidth";
  static constexpr const char* EdgeColor = "_EdgeColor";
  static constexpr const char* Count = "_Count";
  static constexpr const char* Vertical = "_Vertical";
  static constexpr const char* Grid = "_Grid";
  static constexpr const char* BubbleTex = "_BubbleTex";
  static constexpr const char* FromTop = "_FromTop";
  static constexpr const char* Aspect = "_Aspect";
  static constexpr const char* Feel = "_Feel";
  static constexpr const char* Wash = "_Wash";
  static constexpr const char* Depth = "_Depth";
  static constexpr const char* CZParamsA = "_CZParamsA";
  static constexpr const char* CZParamsB = "_CZParamsB";
  static constexpr const char* CZParamsC = "_CZParamsC";
  static constexpr const char* CZParamsE = "_CZParamsE";
  static constexpr const char* CZParamsF = "_CZParamsF";
  static constexpr const char* CZParamsG = "_CZParamsG";
  static constexpr const char* CZStart = "_CZStart";
  static constexpr const char* CZSpan = "_CZSpan";
  static constexpr const char* CZPhase = "_CZPhase";
  static constexpr const char* CZAnim = "_CZAnim";
  static constexpr const char* CZCenter = "_CZCenter";
  static constexpr const char* CZCoverDist = "_CZCoverDist";
  static constexpr const char* CZMuzzleTex = "_CZMuzzleTex";
  static constexpr const char* CZBlurTex = "_CZBlurTex";
  static constexpr const char* SrcBlend = "_SrcBlend";
  static constexpr const char* DstBlend = "_DstBlend";

  static constexpr const char* FadeKeyword = "TRANSITION_FADE";
  static constexpr const char* CannonSpriteKeyword = "_CZ_SPRITE";
  static constexpr const char* CannonBlurKeyword = "_CZ_BLUR";
  static constexpr const char* BubbleHighKeyword = "_BUB_HIGH";
  static constexpr const char* BubbleSwarmKeyword = "_BUB_SWARM";
  static constexpr const char* BubbleBackgroundKeyword = "_BUB_BG";
  static constexpr const char* BubbleSpriteKeyword = "_BUB_SPRITE";
  static constexpr int BubbleOffscreenPass = 0;

  static void SetKeyword(engine::Material* material, const char* keyword, bool enabled);
  // One, Zero: the effect overwrites the render texture.
  static void SetOffscreenBlend(engine::Material& material);
  // SrcAlpha, OneMinusSrcAlpha: alpha blending over the screen.
  static void SetCanvasBlend(engine::Material& material);
};

enum class DeviceTierLevel { Low = 0, Mid = 1, High = 2 };

// These thresholds are the transition kit's own (see the README).
class DeviceTier {
 public:
  static DeviceTierLevel Current();
  static DeviceTierLevel Classify();
  static bool AllowsCrossfade() { return Current() != DeviceTierLevel::Low; }
  static float SuggestedOverlayScale() { return Current() == DeviceTierLevel::Low ? 0.75f : 1.0f; }
  // Replaces the cached tier; none makes the next read classify again.
  static void Override(std::optional<DeviceTierLevel> tier);
};

}  // namespace CoreModules::TransitionSystem::Effects

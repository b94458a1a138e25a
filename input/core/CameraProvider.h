/*
 * Splits camera work into small interfaces, so that a caller can depend on just the part it uses;
 * iCameraProvider joins them and HostraCameraProvider implements them all over one camera handle.
 * The conversion settings are state of the provider: mode, distance, layers and plane are set
 * beforehand and read by ConvertScreenToWorld, which in turn records the surface normal that
 * GetLastWorldNormal returns. The casts from the screen take their range and layers as arguments
 * instead.
 */
#pragma once
// A camera behind interfaces: access, conversions between screen, viewport and world, ray
// casts from the screen and the camera's properties. Without a camera every conversion
// answers zero, every cast misses and the properties give their usual fallbacks.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Ray.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
// Forward declarations are enough, because this header uses both types through pointers alone.
class Object;
class Transform;
}  // namespace engine

namespace CoreModules::InputManagerSystem {

// How ConvertScreenToWorld picks the distance along the camera ray.
enum class CameraConversionMode {
  // Goes the conversion distance along the ray itself, so points towards the screen edge of a
  // perspective camera lie at less depth than the centre.
  FixedDistance = 0,
  // Stretches the distance by the ray's angle, so all points lie at the same depth along the
  // camera's forward axis.
  DepthIntercept = 1,
  // Takes the point where the ray meets a collider in the raycast layers, else the conversion
  // distance.
  PhysicsRaycast = 2,
  // Takes the point where the ray meets the intercept plane, else the conversion distance.
  PlaneIntercept = 3,
  AutoDistance = 4,
  HeightIntercept = 5,
  PathClosest = 6
};
QV_ENUM_NAMES(CameraConversionMode, FixedDistance, DepthIntercept, PhysicsRaycast, PlaneIntercept, AutoDistance,
              HeightIntercept, PathClosest)

// The points p with Dot(normal, p) + distance = 0.
struct Plane {
  // The constructor that takes a point scales this to unit length; code that sets the field
  // directly has to do so itself if distance is to be a true length.
  engine::Vector3 normal = engine::Vector3::up();
  float distance = 0.0f;

  // The default plane is the horizontal one through the world origin, y = 0.
  Plane() = default;
  Plane(const engine::Vector3& inNormal, const engine::Vector3& point);
  // The distance along the ray to the plane; false when parallel or behind the origin
  // (enter then holds the signed distance, 0 when parallel).
  bool Raycast(const engine::Ray& ray, float& enter) const;
};

// Cameras pass through here as plain pointers that may be null, so callers have to test them.
// GetCamera is not const because an implementation may look a camera up and keep it.
class iCameraAccessor {
 public:
  // Lets an implementation be deleted through a pointer to this interface; the other interfaces
  // declare theirs for the same reason.
  virtual ~iCameraAccessor() = default;
  virtual engine::Camera* GetCamera() = 0;
  virtual void SetCamera(engine::Camera* camera) = 0;
  virtual engine::Camera* GetOrFindMainCamera() = 0;
  virtual bool IsValid() const = 0;
};

class iScreenConverter {
 public:
  virtual ~iScreenConverter() = default;
  virtual engine::Ray ScreenPointToRay(const engine::Vector3& screenPoint) = 0;
  virtual engine::Vector3 ScreenToWorldPoint(const engine::Vector3& screenPoint) = 0;
  virtual engine::Vector3 WorldToScreenPoint(const engine::Vector3& worldPoint) = 0;
};

// The mode changes how later conversions work, so callers sharing one provider also share its
// mode.
class iAdvancedScreenConverter {
 public:
  virtual ~iAdvancedScreenConverter() = default;
  virtual void SetConversionMode(CameraConversionMode mode) = 0;
  virtual CameraConversionMode GetConversionMode() const = 0;
  // Default arguments are chosen by the static type of the call, not by the override that runs.
  // The defaults here and in HostraCameraProvider therefore have to stay equal, as do those of the
  // visibility test and the casts.
  virtual engine::Vector3 ConvertScreenToWorld(const engine::Vector2& screenPosition, engine::Object* targetObject = nullptr,
                                               engine::Transform* ignoreTransform = nullptr) = 0;
  virtual bool TryConvertScreenToWorld(const engine::Vector2& screenPosition, engine::Vector3& worldPosition,
                                       engine::Object* targetObject = nullptr,
                                       engine::Transform* ignoreTransform = nullptr) = 0;
  // The result is the current point minus the last one, in world space.
  virtual engine::Vector3 ConvertScreenDelta(const engine::Vector2& lastScreenPosition,
                                             const engine::Vector2& currentScreenPosition) = 0;
};

class iConversionConfigurator {
 public:
  virtual ~iConversionConfigurator() = default;
  virtual void SetConversionDistance(float distance) = 0;
  virtual float GetConversionDistance() const = 0;
  // This mask applies to conversions in PhysicsRaycast mode; RaycastFromScreen and its siblings
  // use their own layerMask.
  virtual void SetRaycastLayers(std::uint32_t layers) = 0;
  virtual std::uint32_t GetRaycastLayers() const = 0;
  virtual void SetInterceptPlane(const Plane& plane) = 0;
  virtual void SetInterceptPlaneFromTransform(const engine::Transform* transform) = 0;
  // Describes the most recent conversion that met a collider or the plane, which need not be the
  // latest conversion.
  virtual engine::Vector3 GetLastWorldNormal() const = 0;
};

class iViewportConverter {
 public:
  virtual ~iViewportConverter() = default;
  virtual engine::Vector3 ViewportToWorldPoint(const engine::Vector3& viewportPoint) = 0;
  virtual engine::Vector3 WorldToViewportPoint(const engine::Vector3& worldPoint) = 0;
  virtual std::array<engine::Vector3, 4> GetScreenCornersInWorld(float depth) = 0;
  // The margin widens the viewport on all four sides, in viewport units rather than pixels.
  virtual bool IsWorldPositionVisible(const engine::Vector3& worldPosition, float margin = 0.0f) = 0;
};

class iScreenRaycaster {
 public:
  virtual ~iScreenRaycaster() = default;
  virtual bool RaycastFromScreen(const engine::Vector2& screenPosition, engine::RaycastHit& hit,
                                 float maxDistance = 1000.0f, std::uint32_t layerMask = engine::Layers::Everything) = 0;
  // An empty vector stands for no hit, no camera or no physics world alike.
  virtual std::vector<engine::RaycastHit> RaycastAllFromScreen(const engine::Vector2& screenPosition,
                                                               float maxDistance = 1000.0f,
                                                               std::uint32_t layerMask = engine::Layers::Everything) = 0;
  virtual engine::RaycastHit2D Raycast2DFromScreen(const engine::Vector2& screenPosition, float maxDistance = 1000.0f,
                                                   std::uint32_t layerMask = engine::Layers::Everything) = 0;
};

// The getters are not const, since reading a property may first have to find the camera.
class iCameraProperties {
 public:
  virtual ~iCameraProperties() = default;
  virtual float GetFieldOfView() = 0;
  virtual float GetAspectRatio() = 0;
  virtual float GetNearClipPlane() = 0;
  virtual float GetFarClipPlane() = 0;
  virtual bool IsOrthographic() = 0;
  virtual float GetOrthographicSize() = 0;
};

class iCameraProvider : public iCameraAccessor,
                        public iScreenConverter,
                        public iAdvancedScreenConverter,
                        public iConversionConfigurator,
                        public iViewportConverter,
                        public iScreenRaycaster,
                        public iCameraProperties {};

class HostraCameraProvider final : public iCameraProvider {
 public:
  // Over the engine's main camera.
  HostraCameraProvider();
  // Null is accepted and leaves the choice to the first GetCamera, which takes the main camera.
  explicit HostraCameraProvider(engine::Camera* camera);

  engine::Camera* GetCamera() override;
  void SetCamera(engine::Camera* camera) override;
  // Does the look-up behind GetCamera and returns null if there is no main camera either.
  engine::Camera* GetOrFindMainCamera() override;
  // A camera exists, its object is active and the camera enabled.
  bool IsValid() const override;

  engine::Ray ScreenPointToRay(const engine::Vector3& screenPoint) override;
  engine::Vector3 ScreenToWorldPoint(const engine::Vector3& screenPoint) override;
  engine::Vector3 WorldToScreenPoint(const engine::Vector3& worldPoint) override;

  void SetConversionMode(CameraConversionMode mode) override { _conversionMode = mode; }
  CameraConversionMode GetConversionMode() const override { return _conversionMode; }
  engine::Vector3 ConvertScreenToWorld(const engine::Vector2& screenPosition, engine::Object* targetObject = nullptr,
                                       engine::Transform* ignoreTransform = nullptr) override;
  bool TryConvertScreenToWorld(const engine::Vector2& screenPosition, engine::Vector3& worldPosition,
                               engine::Object* targetObject = nullptr, engine::Transform* ignoreTransform = nullptr) override;
  engine::Vector3 ConvertScreenDelta(const engine::Vector2& lastScreenPosition,
                                     const engine::Vector2& currentScreenPosition) override;

  void SetConversionDistance(float distance) override { _conversionDistance = distance; }
  float GetConversionDistance() const override { return _conversionDistance; }
  void SetRaycastLayers(std::uint32_t layers) override { _raycastLayers = layers; }
  std::uint32_t GetRaycastLayers() const override { return _raycastLayers; }
  // Stored as given, without rescaling the normal.
  void SetInterceptPlane(const Plane& plane) override { _interceptPlane = plane; }
  void SetInterceptPlaneFromTransform(const engine::Transform* transform) override;
  engine::Vector3 GetLastWorldNormal() const override { return _lastWorldNormal; }

  engine::Vector3 ViewportToWorldPoint(const engine::Vector3& viewportPoint) override;
  engine::Vector3 WorldToViewportPoint(const engine::Vector3& worldPoint) override;
  std::array<engine::Vector3, 4> GetScreenCornersInWorld(float depth) override;
  bool IsWorldPositionVisible(const engine::Vector3& worldPosition, float margin = 0.0f) override;

  bool RaycastFromScreen(const engine::Vector2& screenPosition, engine::RaycastHit& hit, float maxDistance = 1000.0f,
                         std::uint32_t layerMask = engine::Layers::Everything) override;
  std::vector<engine::RaycastHit> RaycastAllFromScreen(const engine::Vector2& screenPosition, float maxDistance = 1000.0f,
                                                       std::uint32_t layerMask = engine::Layers::Everything) override;
  engine::RaycastHit2D Raycast2DFromScreen(const engine::Vector2& screenPosition, float maxDistance = 1000.0f,
                                           std::uint32_t layerMask = engine::Layers::Everything) override;

  float GetFieldOfView() override;
  float GetAspectRatio() override;
  float GetNearClipPlane() override;
  float GetFarClipPlane() override;
  bool IsOrthographic() override;
  float GetOrthographicSize() override;

 private:
  // Empty means that the main camera is to be looked up on next use. The provider does not own the
  // camera.
  engine::Handle<engine::Camera> _camera;
  CameraConversionMode _conversionMode = CameraConversionMode::FixedDistance;
  // Used by FixedDistance and DepthIntercept, and as the fallback when a physics or plane
  // conversion finds nothing.
  float _conversionDistance = 10.0f;
  std::uint32_t _raycastLayers = engine::Layers::Everything;
  Plane _interceptPlane;
  // Written by ConvertScreenToWorld when it meets a collider or the plane; up until then.
  engine::Vector3 _lastWorldNormal = engine::Vector3::up();
};

}  // namespace CoreModules::InputManagerSystem

#pragma once
// Gives an object collider the shared contact offset (ObjectPhysicsDefaults::ContactOffset,
// set by the gameplay controller from its configuration).

namespace engine {
class Collider;
}

namespace Quorvel::Objects {

// Nothing without a collider or while the shared offset is not above 0; an approximately
// equal offset is left alone.
void ApplyContactOffset(engine::Collider* collider);

}  // namespace Quorvel::Objects

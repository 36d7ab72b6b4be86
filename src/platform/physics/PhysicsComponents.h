// Registers the physics components for scene files.
#pragma once

namespace qf {
class TypeRegistry;
void registerPhysicsComponents(TypeRegistry& types);
}  // namespace qf

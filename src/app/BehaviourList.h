// The one list of the game's behaviour types and static state, for scene files and the state dump.
#pragma once

namespace qf {
class TypeRegistry;
}

namespace qf {

void registerBehaviours(TypeRegistry& types);

}  // namespace qf

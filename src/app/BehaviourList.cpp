#include "app/BehaviourList.h"

#include "platform/scene/TypeRegistry.h"

namespace quillfen {

void registerBehaviours(qf::TypeRegistry& types) {
    (void)types;
}

}  // namespace quillfen

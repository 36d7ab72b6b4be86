/*
 * Makes AudioSource known to the type registry under its own type name.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"

namespace qf {

void registerAudioComponents(TypeRegistry& types) { types.add<AudioSource>(AudioSource::kTypeName); }

}  // namespace qf

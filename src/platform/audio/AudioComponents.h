// Registers the audio components with the type registry, so scene files may name them.
#pragma once

namespace qf {

class TypeRegistry;

void registerAudioComponents(TypeRegistry& types);

}  // namespace qf

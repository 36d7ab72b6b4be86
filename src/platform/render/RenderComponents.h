// Registers the drawing layer's component types (Camera, Sprite, UiImage, UiText, UiButton,
// UiAnchor, Animator) under the names scene files use.
#pragma once

namespace qf {

class TypeRegistry;

void registerRenderComponents(TypeRegistry& types);

}  // namespace qf

/*
 * Adds the drawing layer's component types to the registry, Trail included, each under the
 * kTypeName its own class declares. A new component of this layer needs a line here, and changing
 * a kTypeName changes the name it is registered under.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Trail.h"
#include "platform/render/UiAnchor.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/scene/TypeRegistry.h"

namespace qf {

void registerRenderComponents(TypeRegistry& types) {
    types.add<Camera>(Camera::kTypeName);
    types.add<Sprite>(Sprite::kTypeName);
    types.add<UiImage>(UiImage::kTypeName);
    types.add<UiText>(UiText::kTypeName);
    types.add<UiButton>(UiButton::kTypeName);
    types.add<UiAnchor>(UiAnchor::kTypeName);
    types.add<Animator>(Animator::kTypeName);
    types.add<Trail>(Trail::kTypeName);
}

}  // namespace qf

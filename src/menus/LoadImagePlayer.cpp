/*
 * Copies one of six picture names to the object's UI image at start, chosen by
 * SaveLoad::partida.player. It reads the choice once, so a later change does not show here.
 */
#include "menus/LoadImagePlayer.h"

#include "platform/render/UiImage.h"
#include "platform/scene/SceneObject.h"
#include "progress/SaveLoad.h"

namespace qf {

const FieldList& LoadImagePlayer::fieldList() {
    static const FieldList f = {field("Player1", &LoadImagePlayer::Player1), field("Player2", &LoadImagePlayer::Player2),
                                field("Player3", &LoadImagePlayer::Player3), field("Player4", &LoadImagePlayer::Player4),
                                field("Player5", &LoadImagePlayer::Player5), field("Player6", &LoadImagePlayer::Player6)};
    return f;
}

void LoadImagePlayer::onStart() {
    const std::string* pictures[] = {&Player1, &Player2, &Player3, &Player4, &Player5, &Player6};
    const int id = SaveLoad::partida.player;
    if (id < 1 || id > 6) return;
    // Ids start at 1 and the array at 0, so id 6 reads index 5; the range check above guards this
    // access.
    if (auto* image = object().get<UiImage>()) image->picture = *pictures[id - 1];
}

}  // namespace qf

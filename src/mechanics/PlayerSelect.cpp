/*
 * Applies the character chosen in SaveLoad::partida.player to its object once, at level start. The
 * id picks a row of a local table, and that row's picture, material and mass go to whichever of
 * the sprite, body and circle collider the object has.
 */
#include "mechanics/PlayerSelect.h"

#include <array>
#include <optional>

#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "progress/SaveLoad.h"

namespace qf {


const FieldList& PlayerSelect::fieldList() {
    static const FieldList f = {
        field("Player2", &PlayerSelect::Player2),   field("Player3", &PlayerSelect::Player3),
        field("Player4", &PlayerSelect::Player4),   field("Player5", &PlayerSelect::Player5),
        field("Player6", &PlayerSelect::Player6),   field("MPlayer2", &PlayerSelect::MPlayer2),
        field("MPlayer3", &PlayerSelect::MPlayer3), field("MPlayer4", &PlayerSelect::MPlayer4),
        field("MPlayer5", &PlayerSelect::MPlayer5), field("MPlayer6", &PlayerSelect::MPlayer6),
    };
    return f;
}

void PlayerSelect::onStart() {
    // Points at this behaviour's own fields rather than copying them; the table lives just for
    // this call.
    struct Dress {
        const std::string* picture;
        const PhysicsMaterial* material;
        std::optional<float> mass;  // character 4 keeps the scene's mass
    };
    // Characters 2 to 6, at id - 2; character 1 is the body as placed.
    const std::array<Dress, 5> table = {{
        {&Player2, &MPlayer2, 9.0f},
        {&Player3, &MPlayer3, 8.0f},
        {&Player4, &MPlayer4, std::nullopt},
        {&Player5, &MPlayer5, 13.0f},
        {&Player6, &MPlayer6, 12.0f},
    }};
    const int id = SaveLoad::partida.player;
    // An id outside the table (a stored value out of range) leaves the body as placed.
    if (id < 2 || id > 6) return;
    // Id 5 takes row 3: Player5, MPlayer5 and mass 13. The range check above keeps the index
    // within 0 to 4.
    const Dress& d = table[static_cast<size_t>(id - 2)];
    if (auto* sprite = object().get<Sprite>()) sprite->picture = *d.picture;
    auto* rb = object().get<RigidBody>();
    if (rb) rb->setMaterial(*d.material);
    if (auto* circle = object().get<CircleCollider>()) circle->setMaterial(*d.material);
    // An empty optional means no call at all, so the body's mass stays untouched.
    if (rb && d.mass) rb->setMass(*d.mass);
}

}  // namespace qf

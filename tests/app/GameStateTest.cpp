// The one reset of the game's statics: everything the state dump shows, and the records, are back
// at a fresh start's values after it, whatever a run left in them.
#include <gtest/gtest.h>

#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/scene/TypeRegistry.h"
#include "progress/SaveLoad.h"

namespace qf {
namespace {

// The dump's static fields as text, one "Holder.field=value" per line.
std::string snapshot(const TypeRegistry& types) {
    std::string out;
    for (const auto& [holder, fields] : types.statics())
        for (const auto& f : fields) {
            void* at = f.address(nullptr);
            const std::string value = f.kind == FieldKind::Bool  ? std::to_string(*static_cast<bool*>(at))
                                      : f.kind == FieldKind::Int ? std::to_string(*static_cast<int*>(at))
                                                                 : "?";
            out += holder + "." + f.name + "=" + value + "\n";
        }
    return out;
}

TEST(GameState, ResetBringsBackEveryStaticAndRecord) {
    TypeRegistry types;
    registerBehaviours(types);
    resetGameState();
    const std::string fresh = snapshot(types);
    ASSERT_EQ(fresh.find('?'), std::string::npos) << "a static of a kind this test cannot change:\n" << fresh;

    for (const auto& [holder, fields] : types.statics())
        for (const auto& f : fields) {
            void* at = f.address(nullptr);
            if (f.kind == FieldKind::Bool) *static_cast<bool*>(at) = !*static_cast<bool*>(at);
            if (f.kind == FieldKind::Int) *static_cast<int*>(at) += 17;
        }
    SaveLoad::partida.mundo2.Niveles[3].estrellas = 3;
    SaveLoad::players.Playes.clear();
    ASSERT_NE(snapshot(types), fresh);

    resetGameState();
    EXPECT_EQ(snapshot(types), fresh);
    EXPECT_EQ(SaveLoad::partida, Partida());
    EXPECT_EQ(SaveLoad::players, Players());
}

}  // namespace
}  // namespace qf

/*
 * Picks the end-of-frame action once, at setup; the window version holds a reference to the
 * engine, which must outlive it.
 */
#include "app/FrameSaves.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "progress/SaveLoad.h"

namespace qf {

std::function<void()> frameEndSaves(Engine& engine, bool window) {
    if (!window) return SaveLoad::finishWrites;
    return [&engine] {
        if (engine.input().suspended())
            SaveLoad::finishWrites();
        else
            SaveLoad::reportWrites();
    };
}

}  // namespace qf

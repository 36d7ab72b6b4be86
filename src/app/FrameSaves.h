// What the end of a frame does with the saves written off the frame (SaveLoad.h).
#pragma once

#include <functional>

namespace qf {

class Engine;

// Headless, each frame waits for its own saves, so that the trace of a run is the same every time.
// In the window a frame only reports the saves written by then, except in the frame the app leaves
// the foreground (a suspend: the focus lost, the app going to the background), which waits for
// every pending save first: a phone may end an app in the background without a word.
std::function<void()> frameEndSaves(Engine& engine, bool window);

}  // namespace qf

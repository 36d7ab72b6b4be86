// Input as the game reads it: the primary pointer (the mouse, or the first finger on a touch
// screen), the touches with their phases, the back key (Android's back, Escape on the desktop),
// and the suspend (the window lost the focus or the app is going to the background).
// The state is rebuilt each frame from the events of its source.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Math.h"

namespace qf {

class Engine;
class SceneObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

class Input {
public:
    Input();
    ~Input();

    void setSource(std::unique_ptr<InputSource> source);
    InputSource* source() const { return source_.get(); }

    bool pointerWentDown() const { return pointerWentDown_; }
    bool pointerWentUp() const { return pointerWentUp_; }
    bool pointerHeld() const { return pointerHeld_; }
    // The pointer's latest press went down on a UI control: the interface took it, and the world
    // (the blade's swipe) leaves it alone until the next press.
    bool pointerOnUi() const { return pointerOnUi_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(index); }
    bool backPressed() const { return backPressed_; }
    bool suspended() const { return suspended_; }

    // Events applied this frame, in order (a recording writes them).
    const std::vector<InputEvent>& frameEvents() const { return events_; }

    // Engine side: reads the frame's events, then sends the hooks (onTap, onPress, onRelease).
    void beginFrame(uint64_t frame);
    void dispatch(Engine& engine);

private:
    void apply(const InputEvent& e);
    bool releasesPointer(const InputEvent& e) const;

    std::unique_ptr<InputSource> source_;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> carried_;  // events held back for the next frame
    std::vector<Touch> touches_;
    bool pointerWentDown_ = false, pointerWentUp_ = false, pointerHeld_ = false, backPressed_ = false,
         suspended_ = false;
    Vec2 pointerPosition_;
    int pointerFinger_ = -1;  // the finger that drives the pointer, -1 for the mouse or none
    bool dispatchHeld_ = false;
    int dispatchFinger_ = -1;
    bool pointerOnUi_ = false;
    // Objects whose colliders the pointer went down on, released together at the next release. A
    // cancelled touch (a call, a system gesture) releases nothing: what it held stays pressed
    // until the end of the next touch.
    std::vector<Handle<SceneObject>> pressed_;
    Handle<SceneObject> uiPressed_;  // UI control the pointer went down on; a cancel taps nothing
};

}  // namespace qf

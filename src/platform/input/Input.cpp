/*
 * Turns the source's events into state that can be read per frame, and then into hooks on scene
 * objects. beginFrame() resets the one-frame flags, ages the touches and applies the new events;
 * dispatch() replays the same events_ list afterwards, so it must follow beginFrame() and run once
 * per frame. The replay keeps its own held and finger state, because the flags show only the
 * frame's outcome and not the order of presses and releases within it.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/UiLayout.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

namespace {
// Accepts null, so callers can pass the result of a lookup or a handle directly. isLive() is asked
// just before each hook, so a behaviour that an earlier hook has ended is passed over.
template <class F>
void sendToBehaviours(SceneObject* o, F&& hook) {
    if (!o || o->destroyed()) return;
    for (auto* b : o->getAll<SceneBehaviour>())
        if (b->isLive()) hook(*b);
}
}  // namespace

Input::Input() = default;
Input::~Input() = default;

void Input::setSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }

void Input::beginFrame(uint64_t frame) {
    // pointerHeld_ is not reset here: it spans frames and changes only with a press or release.
    pointerWentDown_ = pointerWentUp_ = backPressed_ = suspended_ = false;
    // A finished touch stays listed for the frame in which it ended, so readers can see its last
    // phase, and is dropped at the start of the next one.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    // A release in the frame of its own press waits for the next frame: a click always lasts a
    // frame, so whatever reads the pointer per frame sees it go down and then up, never down only.
    std::vector<InputEvent> incoming = std::move(carried_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Carried events
    // come before the newly polled ones, which keeps the order of input.
    carried_.clear();
    if (source_) source_->poll(frame, incoming);
    events_.clear();
    for (size_t i = 0; i < incoming.size(); ++i) {
        // Everything from the release on is held back, not just the release, so later events
        // cannot overtake it. Down, move, up, down in one poll gives down and move now, then up
        // and down in the next frame.
        if (pointerWentDown_ && releasesPointer(incoming[i])) {
            carried_.assign(incoming.begin() + static_cast<std::ptrdiff_t>(i), incoming.end());
            break;
        }
        apply(incoming[i]);
        events_.push_back(incoming[i]);
    }
}

bool Input::releasesPointer(const InputEvent& e) const {
    using K = InputEvent::Kind;
    if (e.kind == K::PointerUp) return true;
    // Only the finger driving the pointer counts; other fingers may begin and end within one
    // frame.
    return (e.kind == K::TouchEnd || e.kind == K::TouchCancel) && e.finger == pointerFinger_;
}

void Input::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    // Skips finished touches, so a finger lifted and put down again in one frame gets a new entry
    // beside its ended one.
    auto findTouch = [&](int finger) {
        return std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.finger == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
    };
    switch (e.kind) {
        case K::PointerDown:
            pointerWentDown_ = pointerHeld_ = true;
            pointerPosition_ = e.position;
            break;
        case K::PointerMove:
            pointerPosition_ = e.position;
            break;
        case K::PointerUp:
            pointerWentUp_ = true;
            pointerHeld_ = false;
            pointerPosition_ = e.position;
            break;
        case K::TouchBegin: {
            if (findTouch(e.finger) != touches_.end()) break;
            // Has to be computed before the new touch is added. A finger takes the pointer only
            // when no other is down: if finger 1 lifts while 2 stays, a new finger 3 does not
            // become the pointer.
            const bool first = std::none_of(touches_.begin(), touches_.end(), [](const Touch& t) {
                return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            });
            touches_.push_back({e.finger, TouchPhase::Began, e.position});
            if (first && pointerFinger_ < 0) {
                pointerFinger_ = e.finger;
                pointerWentDown_ = pointerHeld_ = true;
                pointerPosition_ = e.position;
            }
            break;
        }
        case K::TouchMove: {
            auto t = findTouch(e.finger);
            if (t == touches_.end()) break;
            t->position = e.position;
            // Began outlasts moves in the same frame; otherwise a reader would miss the start of
            // the touch.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (e.finger == pointerFinger_) pointerPosition_ = e.position;
            break;
        }
        case K::TouchEnd:
        case K::TouchCancel: {
            auto t = findTouch(e.finger);
            if (t == touches_.end()) break;
            t->position = e.position;
            t->phase = e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            if (e.finger == pointerFinger_) {
                pointerFinger_ = -1;
                pointerWentUp_ = true;
                pointerHeld_ = false;
                pointerPosition_ = e.position;
            }
            break;
        }
        case K::Back:
            backPressed_ = true;
            break;
        case K::Suspend:
            suspended_ = true;
            break;
        // Changes no state here; dispatch() sends it to the object at the target path.
        case K::Tap:
            break;
    }
}

void Input::dispatch(Engine& engine) {
    using K = InputEvent::Kind;
    // Replays the frame's events as pointer transitions, so a press and a release in one frame
    // both reach their objects.
    int& finger = dispatchFinger_;
    bool& held = dispatchHeld_;
    for (const auto& e : events_) {
        bool down = false, up = false, cancelled = false;
        switch (e.kind) {
            // Only a change of state counts: a second down while held starts no new press, and an
            // up without a press releases nothing.
            case K::PointerDown: down = !held; held = true; break;
            case K::PointerUp: up = held; held = false; break;
            case K::TouchBegin:
                if (finger < 0 && !held) { finger = e.finger; down = true; held = true; }
                break;
            case K::TouchEnd:
            case K::TouchCancel:
                if (e.finger == finger) {
                    finger = -1;
                    held = false;
                    (e.kind == K::TouchEnd ? up : cancelled) = true;
                }
                break;
            case K::Tap:
                sendToBehaviours(engine.findByPath(e.target), [](SceneBehaviour& b) { b.onTap(); });
                break;
            default: break;
        }
        if (down) {
            // UI controls are asked first, and a hit on one skips the world below it, so a single
            // press never reaches both.
            SceneObject* ui = uiControlAt(engine, e.position);
            pointerOnUi_ = ui != nullptr;
            if (ui) {
                uiPressed_ = ui->handle();
                continue;
            }
            Camera* cam = engine.mainCamera();
            Collider* hit = cam ? engine.physics().colliderAt(cam->screenToWorld(e.position)) : nullptr;
            SceneObject* o = hit ? &hit->object() : nullptr;
            // After a cancelled touch the object may still be in pressed_. Pressing it again then
            // adds no second entry and sends no second onPress, so one onRelease still closes it.
            if (o && std::none_of(pressed_.begin(), pressed_.end(), [&](const auto& h) { return h.get() == o; })) {
                pressed_.push_back(o->handle());
                sendToBehaviours(o, [](SceneBehaviour& b) { b.onPress(); });
            }
        }
        if (cancelled) uiPressed_ = {};
        if (up) {
            if (SceneObject* ui = uiPressed_.get()) {
                // Cleared before the hook runs, so the press is used up whether or not it becomes
                // a tap. Sliding off the control before letting go gives no tap.
                uiPressed_ = {};
                if (uiControlAt(engine, e.position) == ui)
                    sendToBehaviours(ui, [](SceneBehaviour& b) { b.onTap(); });
            }
            // The exchange empties pressed_ before any hook runs, so the loop walks a list of its
            // own that hooks cannot alter. All objects are released wherever the pointer is by
            // then.
            for (const auto& h : std::exchange(pressed_, {}))
                sendToBehaviours(h.get(), [](SceneBehaviour& b) { b.onRelease(); });
        }
    }
}

}  // namespace qf

/*
 * Makes up pointer input that is repeatable from a seed. When nothing is queued and the wait is
 * over, poll has plan walk the live scene, gather a closure for each thing that can be acted on,
 * and run one picked at random; that closure queues a whole gesture, event by event, with frame
 * numbers. poll then hands over the events that are due and copies them into the kept script. The
 * random draws share one generator, so adding, dropping or reordering a draw changes what follows
 * for the same seed.
 */
#include "RandomPlayer.h"

#include <cmath>
#include <utility>

#include "LevelPlay.h"
#include "mechanics/DesativarAlTocar.h"
#include "mechanics/DragAndDrop.h"
#include "mechanics/GirararTocar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/UiLayout.h"
#include "platform/scene/Engine.h"
#include "progress/PartidaActual.h"

namespace qf {

namespace {

// Where a press lands on `piece` itself (its own collider, not one in front of it), if anywhere.
std::optional<Vec2> pressPoint(Engine& engine, SceneObject& piece) {
    std::vector<Vec2> tries{piece.position()};
    const Transform2D world = piece.world();
    for (auto* c : piece.getAll<Collider>()) {
        Vec2 centre = c->offset;
        // The mean of the corners serves as the polygon's centre: (0,0), (3,0) and (0,3) give
        // (1,1), to which the offset is added. A polygon without corners keeps the bare offset,
        // which also avoids dividing by zero.
        if (auto* polygon = dynamic_cast<PolygonCollider*>(c); polygon && !polygon->points.empty()) {
            Vec2 sum;
            for (Vec2 p : polygon->points) sum = sum + p;
            centre = centre + Vec2{sum.x / polygon->points.size(), sum.y / polygon->points.size()};
        }
        tries.push_back(world.apply(centre));
    }
    for (Vec2 p : tries)
        if (Collider* hit = engine.physics().colliderAt(p); hit && &hit->object() == &piece) return p;
    return std::nullopt;
}

// The links of a rope never cut: every link but the last still hangs on its hinge.
bool uncut(const SceneObject& rope, std::vector<SceneObject*>& links) {
    links.clear();
    for (size_t i = 0; i < rope.childCount(); ++i) {
        SceneObject* link = rope.child(i);
        if (link->tag() == "Cuerda" && link->activeInHierarchy()) links.push_back(link);
    }
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number on an empty
    // list. With four links, hinges 0, 1 and 2 are checked.
    for (size_t i = 0; i + 1 < links.size(); ++i) {
        auto* hinge = links[i]->get<HingeJoint>();
        if (!hinge || !hinge->connected()) return false;
    }
    return !links.empty();
}

}  // namespace

RandomPlayer::RandomPlayer(Engine& engine, uint32_t seed) : engine_(engine), random_(seed) {
    played_.screenWidth = kScreenWidth;
    played_.screenHeight = kScreenHeight;
    // The budget is drawn before the first start frame; swapping these two lines would give the
    // same seed another run.
    actionsLeft_ = uniform(1, kMostActions);
    nextAction_ = static_cast<uint64_t>(uniform(20, 240));
}

int RandomPlayer::uniform(int low, int high) {
    // From 20 to 240 there are 221 values, so a draw of 0.5 gives 20 + 110 = 130. As unit() stays
    // below 1, high can be reached but not passed.
    return low + static_cast<int>(unit() * (high - low + 1));
}

double RandomPlayer::unit() { return random_() / 4294967296.0; }

void RandomPlayer::add(uint64_t frame, InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.position = {std::clamp(x, 0.0f, float(kScreenWidth - 1)), std::clamp(y, 0.0f, float(kScreenHeight - 1))};
    pending_.emplace_back(frame, e);
}

// Returns true once a choice has run, even if it queued nothing, as a swipe does when both its
// ends lie under the HUD; such an action still counts against the budget.
bool RandomPlayer::plan(uint64_t frame) {
    const Camera* camera = engine_.mainCamera();
    if (!camera) return false;
    using Kind = InputEvent::Kind;
    // What can be acted on now: ropes never cut, pieces turned or removed by a tap until the
    // first cut, slides with their rail.
    std::vector<std::function<void()>> choices;
    std::vector<SceneObject*> links;
    std::vector<SceneObject*> seen;
    for (SceneObject* root : engine_.roots())
        forEachObject(*root, [&](SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            // The walk meets links one at a time, so their parent is remembered: a rope of ten
            // links makes one choice, not ten.
            if (o.tag() == "Cuerda" && o.parent() && std::find(seen.begin(), seen.end(), o.parent()) == seen.end()) {
                seen.push_back(o.parent());
                if (!uncut(*o.parent(), links)) return;
                // A copy, because links is refilled for the next rope before this closure runs.
                std::vector<SceneObject*> rope = links;
                choices.push_back([this, rope, frame, camera] {
                    // Across a link, square to it give or take 30 degrees, about 1.6 units long.
                    const SceneObject& link = *rope[static_cast<size_t>(uniform(0, int(rope.size()) - 1))];
                    const float angle = link.rotation() + float(unit() * 60 - 30);
                    const Vec2 across = rotate({0.8f, 0}, angle);
                    Vec2 from = camera->worldToScreen(link.position() - across);
                    Vec2 to = camera->worldToScreen(link.position() + across);
                    // Never begun on a HUD button: that would pause or restart instead.
                    if (uiControlAt(engine_, from)) std::swap(from, to);
                    if (uiControlAt(engine_, from)) return;  // the rope lies under the HUD here
                    const int steps = uniform(3, 8);
                    add(frame, Kind::PointerDown, from.x, from.y);
                    // With 4 steps from frame 100: down at 100, moves at 101 to 104 covering a
                    // quarter of the way each, up at 105.
                    for (int s = 1; s <= steps; ++s) {
                        const Vec2 p = from + (to - from) * (float(s) / steps);
                        add(frame + s, Kind::PointerMove, p.x, p.y);
                    }
                    add(frame + steps + 1, Kind::PointerUp, to.x, to.y);
                });
            }
            const bool tapPiece = (o.get<GirararTocar>() && o.get<GirararTocar>()->obMovel) ||
                                  (o.get<DesativarAlTocar>() && o.get<DesativarAlTocar>()->ObjectDesativar &&
                                   o.get<DesativarAlTocar>()->ObjectDesativar->activeInHierarchy());
            if (tapPiece && !PartidaActual::cortoSoga)
                if (auto at = pressPoint(engine_, o); at && !uiControlAt(engine_, camera->worldToScreen(*at)))
                    choices.push_back([this, p = camera->worldToScreen(*at), frame] {
                        add(frame, Kind::PointerDown, p.x, p.y);
                        add(frame + uniform(2, 6), Kind::PointerUp, p.x, p.y);
                    });
            if (auto* slide = o.get<DragAndDrop>(); slide && slide->minimo && slide->maximo)
                if (auto at = pressPoint(engine_, o); at && !uiControlAt(engine_, camera->worldToScreen(*at)))
                    choices.push_back([this, slide, start = *at, frame, camera] {
                        // To a random place along the rail, held for a moment there.
                        const Vec2 low = slide->minimo->position(), high = slide->maximo->position();
                        const float t = float(unit());
                        Vec2 goal = start;
                        // Only the slide's own axis changes; the other keeps the press point's
                        // value. With a rail from x = -2 to 3, t = 0.4 gives x = 0.
                        if (slide->horizontal) goal.x = low.x + (high.x - low.x) * t;
                        else goal.y = low.y + (high.y - low.y) * t;
                        const Vec2 from = camera->worldToScreen(start), to = camera->worldToScreen(goal);
                        const int steps = uniform(8, 40);
                        add(frame, Kind::PointerDown, from.x, from.y);
                        for (int s = 1; s <= steps; ++s) {
                            const Vec2 p = from + (to - from) * (float(s) / steps);
                            add(frame + s, Kind::PointerMove, p.x, p.y);
                        }
                        add(frame + steps + uniform(1, 20), Kind::PointerUp, to.x, to.y);
                    });
        });
    if (choices.empty()) return false;
    // Each choice is equally likely. It runs inside this call, while the objects it points to are
    // still those just found by the walk.
    choices[static_cast<size_t>(uniform(0, int(choices.size()) - 1))]();
    return true;
}

void RandomPlayer::poll(uint64_t frame, std::vector<InputEvent>& out) {
    if (pending_.empty() && actionsLeft_ > 0 && frame >= nextAction_) {
        if (plan(frame)) {
            --actionsLeft_;
            // The queue is in frame order, so its back is the gesture's last event: a release at
            // 105 and a draw of 50 give 155. With nothing queued, the wait counts from this frame.
            nextAction_ = (pending_.empty() ? frame : pending_.back().first) + static_cast<uint64_t>(uniform(20, 150));
        } else {
            // With no camera or nothing to act on, the remaining budget is dropped, so done()
            // holds from here on and the scene is not searched again.
            actionsLeft_ = 0;
        }
    }
    while (!pending_.empty() && pending_.front().first <= frame) {
        out.push_back(pending_.front().second);
        // Kept under the frame of delivery, not the planned one, so the script says when the
        // engine really got the event.
        played_.events.emplace(frame, pending_.front().second);
        pending_.pop_front();
    }
}

}  // namespace qf

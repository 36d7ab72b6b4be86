/*
 * Walks the live scene and turns what breaks a level's rules into messages, an empty list meaning
 * that nothing was found or that there was nothing to measure against. The colour and view checks
 * share one filtered walk of the level and work in two passes: the first gathers the objects that
 * matter into sets, the second judges sprites by whether they sit under a member of those sets.
 * The HUD check sets a script's touch points against button rects in screen pixels. ActionEffects
 * instead keeps state between frames, so it is built from the script first and then fed the frames
 * in order.
 */
#include "LevelRules.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <set>
#include <sstream>

#include "LevelCheck.h"
#include "LevelPlay.h"
#include "level/ItemMalo.h"
#include "level/ItemPlano.h"
#include "level/Perder.h"
#include "mechanics/DesativarAlTocar.h"
#include "mechanics/DragAndDrop.h"
#include "mechanics/GirararTocar.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiLayout.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

namespace {

// Finding the prefix from position 0 makes this a starts-with test. It is asked of roots, so a
// match drops the whole tree below.
bool isBackground(const SceneObject& root) { return root.templateName().rfind("FondoMundo", 0) == 0; }

// The walk starts at the object itself, so a member of the set counts as under it.
bool under(const SceneObject* o, const std::set<const SceneObject*>& set) {
    for (; o; o = o->parent())
        if (set.count(o)) return true;
    return false;
}

// A parent of tagged segments counts as a rope too, but only direct children are looked at.
bool isRope(const SceneObject& o) {
    if (o.tag() == "Cuerda") return true;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->tag() == "Cuerda") return true;
    return false;
}

// The level's objects at its start, outside its background: the visit is not called for those
// below a lose zone either.
void forEachLevelObject(Engine& engine, const std::function<void(SceneObject&)>& visit) {
    std::set<const SceneObject*> zones;
    for (SceneObject* root : engine.roots()) {
        if (isBackground(*root)) continue;
        forEachObject(*root, [&](SceneObject& o) {
            // The walk reaches a parent before its children, so a zone must be noted before the
            // test below: that leaves out the zone itself and then everything under it.
            if (o.get<Perder>()) zones.insert(&o);
            if (o.activeInHierarchy() && !under(&o, zones)) visit(o);
        });
    }
}

std::string point(Vec2 p) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(0) << "(" << p.x << ", " << p.y << ")";
    return o.str();
}

}  // namespace

// A piece has to wear the colour of its kind, and nothing else may wear a piece's colour. An
// object with several of these behaviours is judged by the last one found, in the order slide,
// turn, remove.
std::vector<std::string> colourCodeProblems(Engine& engine) {
    std::vector<std::string> problems;
    // The pieces and what belongs to them.
    std::map<const SceneObject*, TouchKind> pieces;
    std::set<const SceneObject*> theirs;
    forEachLevelObject(engine, [&](SceneObject& o) {
        if (o.get<DragAndDrop>()) pieces[&o] = TouchKind::Slide;
        if (auto* t = o.get<GirararTocar>()) {
            pieces[&o] = TouchKind::Turn;
            // What a tap on another object moves need not wear the colour itself, but it may, so
            // it is kept for the exemption in the second pass.
            if (t->obMovel && t->obMovel.get() != &o) theirs.insert(t->obMovel.get());
        }
        if (auto* r = o.get<DesativarAlTocar>()) {
            pieces[&o] = TouchKind::Remove;
            if (r->ObjectDesativar && r->ObjectDesativar.get() != &o) theirs.insert(r->ObjectDesativar.get());
        }
    });
    for (auto [piece, kind] : pieces) {
        const auto* sprite = piece->get<Sprite>();
        const ColourFamily* family = sprite ? colourFamily(sprite->color) : nullptr;
        // A piece with no sprite, or in a colour of no family, fails as well; the message then
        // leaves out the "but in" part.
        if (!family || family->kind != kind)
            problems.push_back(piece->path() + " is not drawn in " + familyOf(kind).name +
                               (family ? std::string(" but in ") + family->name : std::string()));
    }
    // Since the test goes up through the parents, exempting a piece or its target also exempts all
    // that hangs below it.
    std::set<const SceneObject*> exempt(theirs);
    for (auto [piece, kind] : pieces) exempt.insert(piece);
    forEachLevelObject(engine, [&](SceneObject& o) {
        if (under(&o, exempt) || isRope(o)) return;
        if (const auto* sprite = o.get<Sprite>(); sprite && sprite->isLive())
            if (const ColourFamily* family = colourFamily(sprite->color))
                problems.push_back(o.path() + " cannot be acted on but is drawn in " + family->name);
    });
    return problems;
}

std::vector<std::string> piecesOutOfView(Engine& engine, const std::string& screen) {
    std::vector<std::string> problems;
    const Camera* camera = engine.mainCamera();
    if (!camera) return problems;
    const Vec2 c = camera->object().position();
    const float halfWidth = camera->halfWidth(), halfHeight = camera->orthographicSize;
    constexpr float kSlack = 0.02f;
    // The objects a behaviour drives (pieces, moving hazards, stars, the ship) and the ropes,
    // with what belongs to them; walls, floors and the lose surfaces along them may run on past
    // the edge, as they do for a wider screen.
    std::set<const SceneObject*> driven;
    forEachLevelObject(engine, [&](SceneObject& o) {
        // Any behaviour outside these three makes an object driven, so a new behaviour type falls
        // under the view rule unless it is added here. A hazard that also carries another
        // behaviour is still held to it.
        for (auto* b : o.getAll<SceneBehaviour>())
            if (!dynamic_cast<Perder*>(b) && !dynamic_cast<ItemMalo*>(b) && !dynamic_cast<ItemPlano*>(b)) driven.insert(&o);
        if (isRope(o)) driven.insert(&o);
    });
    forEachLevelObject(engine, [&](SceneObject& o) {
        const auto* sprite = o.get<Sprite>();
        if (!sprite || !sprite->isLive() || !under(&o, driven)) return;
        const Transform2D world = o.world();
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                // The corners go through the world transform, so rotation and scale count. With a
                // half height of 5, a corner 5.01 from the camera's centre passes and one at 5.03
                // is reported.
                const Vec2 p = world.apply({sprite->size.x * sx, sprite->size.y * sy}) - c;
                if (std::abs(p.x) > halfWidth + kSlack || std::abs(p.y) > halfHeight + kSlack) {
                    problems.push_back(o.path() + " reaches past the view on a " + screen + " screen");
                    // Leaves the visit of this object, so that it is reported once however many
                    // corners stick out.
                    return;
                }
            }
    });
    return problems;
}

std::vector<std::string> actionsNearHud(Engine& engine, const InputScript& script) {
    std::vector<std::string> problems;
    SceneObject* hud = engine.find("HUD");
    if (!hud) return problems;
    struct Rect {
        std::string name;
        Vec2 low, high;  // screen pixels
    };
    std::vector<Rect> buttons;
    forEachObject(*hud, [&](SceneObject& o) {
        if (!o.activeInHierarchy() || !(o.get<UiButton>() || o.name() == "Barra")) return;
        // The bar has no button to size it, so its image does; with neither, its rect shrinks to a
        // point.
        const Vec2 size = o.get<UiButton>() ? buttonSize(o) : o.get<UiImage>() ? o.get<UiImage>()->size : Vec2{};
        const Transform2D t = canvasTransform(o);
        const Vec2 half{std::abs(size.x * t.scale.x) / 2, std::abs(size.y * t.scale.y) / 2};
        const Vec2 a = canvasToScreen(engine, t.position - half), b = canvasToScreen(engine, t.position + half);
        // Taking the lower and higher of both corners keeps the rect in order whichever way the
        // canvas axes run on screen.
        buttons.push_back({o.name(), {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
    });
    // Pixels at 1280x720 in the script's own pixels.
    const float scale = std::min(script.screenWidth / 1280.0f, script.screenHeight / 720.0f);
    const std::vector<int> actions = scriptActions(script);
    std::set<int> seen;
    size_t i = 0;
    for (const auto& [frame, e] : script.events) {
        // The actions run parallel to the events, so the index must advance even for events
        // skipped below.
        const int a = actions[i++];
        // The insert comes last so that an event without a position does not use up its action:
        // the first one with a position is measured.
        if (a < 0 || !hasPosition(e.kind) || !seen.insert(a).second) continue;
        for (const Rect& r : buttons) {
            // Zero while the point is within the button's span. For a span of 100 to 200, a touch
            // at 230 gives 30; with 40 the other way, the distance is 50.
            const float dx = std::max({r.low.x - e.position.x, 0.0f, e.position.x - r.high.x});
            const float dy = std::max({r.low.y - e.position.y, 0.0f, e.position.y - r.high.y});
            // On a 2560x1440 script the scale is 2, so a gap of 150 pixels counts as 75 and is
            // reported.
            const float apart = std::hypot(dx, dy) / scale;
            if (apart < kHudMargin)
                problems.push_back("the action at frame " + std::to_string(frame) + " starts at " + point(e.position) + ", " +
                                   std::to_string(int(apart)) + " px from the HUD's " + r.name + ", under " +
                                   std::to_string(int(kHudMargin)));
        }
    }
    return problems;
}

ActionEffects::ActionEffects(const InputScript& script) {
    const std::vector<int> actions = scriptActions(script);
    size_t i = 0;
    for (const auto& [frame, e] : script.events) {
        const int a = actions[i++];
        if (a < 0) continue;
        // New spans start and end at this frame, which gives the right first frame as long as
        // action numbers first appear in rising order. Events at frames 10, 12 and 20 give a span
        // of 10 to 20.
        if (static_cast<size_t>(a) >= spans_.size()) spans_.resize(static_cast<size_t>(a) + 1, {long(frame), long(frame)});
        spans_[static_cast<size_t>(a)].last = static_cast<long>(frame);
    }
}

// Effects are found by comparing with the previous call, so the first call only sets the baseline.
// Where spans overlap, counting the two extra frames, both actions get the effect.
void ActionEffects::watch(Engine& engine, long frame) {
    std::vector<Kind> seen;
    int hinges = 0;
    for (SceneObject* root : engine.roots())
        forEachObject(*root, [&](SceneObject& o) {
            if (o.tag() == "Cuerda")
                for (auto* h : o.getAll<HingeJoint>()) hinges += h->connected();
            // Noted on each frame of the drag; the repeats do not matter, as the totals count
            // actions and distinct kinds.
            if (auto* d = o.get<DragAndDrop>(); d && d->isDragging) seen.push_back(Kind::Slide);
            if (auto* t = o.get<GirararTocar>(); t && t->obMovel) {
                const float r = t->obMovel->rotation();
                // An entry already there is left as it was, so it still holds the last frame's
                // rotation. Keying by the turned object records one change once, even if two
                // pieces turn it.
                auto [at, fresh] = turns_.emplace(t->obMovel.get(), r);
                if (!fresh && std::abs(at->second - r) > 0.01f) seen.push_back(Kind::Turn);
                at->second = r;
            }
            if (auto* d = o.get<DesativarAlTocar>(); d && d->ObjectDesativar) {
                const bool active = d->ObjectDesativar->activeInHierarchy();
                auto [at, fresh] = removes_.emplace(d->ObjectDesativar.get(), active);
                // Only going from active to inactive counts, so an object that was hidden from the
                // start is not taken as removed.
                if (!fresh && at->second && !active) seen.push_back(Kind::Remove);
                at->second = active;
            }
        });
    // Fewer connected rope hinges than on the last frame means a cut; the starting -1 keeps the
    // first count from being compared.
    if (hinges_ >= 0 && hinges < hinges_) seen.push_back(Kind::Cut);
    hinges_ = hinges;
    // What happened goes to the action under way (a turn may follow its tap by a frame or two).
    for (size_t a = 0; a < spans_.size(); ++a)
        if (frame >= spans_[a].first && frame <= spans_[a].last + 2)
            for (Kind k : seen) kinds_[static_cast<int>(a)].push_back(k);
}

// Actions noted as slide, slide and as cut, slide give 2.
int ActionEffects::kinds() const {
    std::set<Kind> all;
    for (const auto& [action, kinds] : kinds_) all.insert(kinds.begin(), kinds.end());
    return static_cast<int>(all.size());
}

}  // namespace qf

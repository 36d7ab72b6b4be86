/*
 * Turns a held pointer into a growing path of world points that shapes the edge collider. Each
 * frame handles a press or a release first and then, while cutting, moves the blade and adds a
 * point. A repeating call works against this by switching the collider off, and the next frame of
 * the cut switches it on again. The path is emptied at the start and at each release.
 */
#include "mechanics/Blade.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace qf {


const FieldList& Blade::fieldList() {
    static const FieldList f = {
        field("bladeTrailPrefab", &Blade::bladeTrailPrefab),
        field("isCutting", &Blade::isCutting),
        field("previousPosition", &Blade::previousPosition),
        field("currentBladeTrail", &Blade::currentBladeTrail),
        field("rb", &Blade::rb),
        field("cam", &Blade::cam),
        field("edgeCollider", &Blade::edgeCollider),
        field("listPosicion", &Blade::listPosicion),
    };
    return f;
}

void Blade::onStart() {
    cam = engine().mainCamera();
    rb = object().get<RigidBody>();
    listPosicion.clear();
    invokeRepeating("EliminarPuntos", 0.1f, 0.1f, [this] { EliminarPuntos(); });
}

void Blade::onFrame() {
    const Input& input = engine().input();
    // A press on the interface (the pause button, a menu) is no swipe: pausing never cuts a rope.
    if (input.pointerWentDown() && !input.pointerOnUi()) {
        enableEdge();
        StartCutting();
    } else if (input.pointerWentUp()) {
        enableEdge();
        // A release after a press on the interface also ends here, and merely clears a path that
        // is already empty.
        StopCutting();
    }
    // Also runs in the frame of the press, so the path holds two points, both at the pointer, by
    // the end of that frame.
    if (isCutting) {
        enableEdge();
        UpdateCut();
    }
}

Vec2 Blade::pointerInWorld() const {
    const Vec2 screen = engine().input().pointerPosition();
    // Without a camera the screen is taken as the world: the blade still runs, if off target.
    return cam ? cam->screenToWorld(screen) : screen;
}

void Blade::enableEdge() {
    if (edgeCollider) edgeCollider->setEnabled(true);
}

void Blade::StartCutting() {
    const Vec2 p = pointerInWorld();
    previousPosition = p;
    object().setPosition(p);
    object().setZ(0);
    currentBladeTrail = bladeTrailPrefab.empty() ? nullptr : engine().instantiateAsChild(bladeTrailPrefab, object());
    isCutting = true;
    listPosicion.push_back(p);
}

void Blade::UpdateCut() {
    const Vec2 p = pointerInWorld();
    if (rb)
        rb->setPosition(p);
    else
        object().setPosition(p);
    listPosicion.push_back(p);
    previousPosition = p;
    // The collider gets the whole path again each time, not just the newest segment.
    if (edgeCollider) edgeCollider->setPoints(listPosicion);
}

void Blade::StopCutting() {
    listPosicion.clear();
    // Passing the emptied list on keeps the finished swipe's shape from staying in the collider.
    if (edgeCollider) edgeCollider->setPoints(listPosicion);
    isCutting = false;
    if (SceneObject* trail = currentBladeTrail.get()) {
        trail->detach();
        engine().destroy(*trail);
    }
}

void Blade::EliminarPuntos() {
    if (!edgeCollider) return;
    edgeCollider->setPoints(listPosicion);
    // Stays off until enableEdge runs, which onFrame calls on a press, on a release and in each
    // frame of a cut.
    edgeCollider->setEnabled(false);
}

}  // namespace qf

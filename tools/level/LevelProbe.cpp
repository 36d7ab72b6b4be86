#include "LevelProbe.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <numeric>
#include <sstream>

#include "LevelPlay.h"
#include "RandomPlayer.h"
#include "level/ItemPlano.h"
#include "mechanics/DesativarAlTocar.h"
#include "mechanics/DragAndDrop.h"
#include "mechanics/GirararTocar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/PartidaActual.h"
#include "progress/Players.h"

namespace qf {

namespace {

const long kRestFrames = std::lround(ProbeOptions::kRestSeconds / kFixedFrame);
const long kLoopFrames = std::lround(ProbeOptions::kLoopSeconds / kFixedFrame);
// A body slower than this is at rest (units and degrees per second).
constexpr float kRestSpeed = 0.05f, kRestSpin = 5;
// A random player done with a body still on a rope has given up after this long.
constexpr long kGiveUpFrames = 300;
// How often a resting body's contacts are looked at.
constexpr long kTouchCheckFrames = 15;
constexpr long kMostFrames = 150 * 60;

bool under(const SceneObject* o, const std::vector<const SceneObject*>& pieces) {
    for (; o; o = o->parent())
        if (std::find(pieces.begin(), pieces.end(), o) != pieces.end()) return true;
    return false;
}

// Put on the body: what it touches, as the physics reports its contacts (a trigger zone is none).
class BodyContacts : public SceneBehaviour {
public:
    static const FieldList& fieldList() {
        static const FieldList f;
        return f;
    }
    void onContactBegin(const Contact& c) override {
        if (!c.otherCollider) return;
        auto& [ref, open] = touching_[c.otherCollider->serial()];
        ref = c.otherCollider;
        ++open;
    }
    void onContactEnd(const Contact& c) override {
        if (!c.otherCollider) return;
        auto it = touching_.find(c.otherCollider->serial());
        if (it != touching_.end() && --it->second.second <= 0) touching_.erase(it);
    }
    // The live colliders touching the body.
    std::vector<const Collider*> touching() const {
        std::vector<const Collider*> out;
        for (const auto& [serial, entry] : touching_)
            if (const Collider* c = entry.first.get(); c && c->isLive() && c->object().activeInHierarchy()) out.push_back(c);
        return out;
    }

private:
    std::map<uint64_t, std::pair<Ref<Collider>, int>> touching_;
};

// Follows one run and says when it has ended.
class RunWatch {
public:
    enum class End { Playing, Won, Lost, GivenUp, DeadEnd };

    RunWatch(Engine& engine, const RandomPlayer& player) : engine_(engine), player_(player) {
        if (SceneObject* body = engine.findWithTag("Player")) {
            body_ = body->get<RigidBody>();
            contacts_ = &body->add<BodyContacts>();
            last_ = body->position();
        }
    }

    bool ended(long frame) {
        end_ = look(frame);
        return end_ != End::Playing;
    }
    End end() const { return end_; }
    Vec2 at() const { return at_; }
    bool moving() const { return moving_; }

private:
    End look(long frame) {
        if (PartidaActual::gano) return End::Won;
        RigidBody* body = body_.get();
        if (!body || !body->object().activeInHierarchy()) return End::Lost;  // it exploded
        at_ = body->object().position();
        // By its own motion and by how far it went: a body carried by a piece placed frame by
        // frame has no velocity of its own.
        const bool still = std::hypot(body->velocity().x, body->velocity().y) < kRestSpeed &&
                           std::abs(body->angularVelocity()) < kRestSpin && distance(at_, last_) < kRestSpeed * kFixedFrame;
        last_ = at_;
        // Once free, a body stays free: no rope joins it again. Rest counts from then.
        if (!free_) free_ = freeOfRopes(body->object());
        resting_ = free_ && still ? resting_ + 1 : 0;
        moved_ = free_ && resting_ < kRestFrames ? moved_ + 1 : 0;
        if (moved_ >= kLoopFrames) {
            moving_ = true;
            return End::DeadEnd;
        }
        if (player_.done() && doneAt_ < 0) doneAt_ = frame;
        // Rest counts toward a dead end only away from every piece the player can act on: a body
        // that waited against a slide is not out of reach the moment the slide leaves it.
        if (resting_ == 0) untouched_ = 0;
        else if (resting_ % kTouchCheckFrames == 0) untouched_ = touchesPiece() ? 0 : untouched_ + kTouchCheckFrames;
        if (untouched_ >= kRestFrames) return End::DeadEnd;
        // Hanging or resting on a piece with nothing more coming from the player.
        if (doneAt_ >= 0 && (!free_ || resting_ >= kRestFrames) && frame - doneAt_ >= kGiveUpFrames) return End::GivenUp;
        return frame >= kMostFrames ? End::GivenUp : End::Playing;
    }

    bool freeOfRopes(const SceneObject& body) {
        bool free = true;
        for (SceneObject* root : engine_.roots())
            forEachObject(*root, [&](SceneObject& o) {
                if (!free) return;
                for (auto* hinge : o.getAll<HingeJoint>())
                    if (hinge->connected() && (&o == &body || hinge->connectedBody.get() == &body)) free = false;
            });
        return free;
    }

    // Whether a solid collider of a piece the player can still act on lies against the body, or
    // one of a flat item, which loses the level after a few seconds of rest on it.
    bool touchesPiece() {
        std::vector<const SceneObject*> pieces;
        for (SceneObject* root : engine_.roots())
            forEachObject(*root, [&](SceneObject& o) {
                if (!o.activeInHierarchy()) return;
                if (o.get<DragAndDrop>() || o.get<ItemPlano>()) pieces.push_back(&o);
                if (PartidaActual::cortoSoga) return;
                if (auto* turn = o.get<GirararTocar>(); turn && turn->obMovel)
                    pieces.push_back(&o), pieces.push_back(turn->obMovel.get());
                if (auto* removes = o.get<DesativarAlTocar>(); removes && removes->ObjectDesativar &&
                                                              removes->ObjectDesativar->activeInHierarchy())
                    pieces.push_back(&o), pieces.push_back(removes->ObjectDesativar.get());
            });
        for (const Collider* c : contacts_->touching())
            if (under(&c->object(), pieces)) return true;
        // A contact under way before the watcher was put on the body raised no begin for it: the
        // pieces just around the body are looked at too.
        const SceneObject& body = body_->object();
        bool touching = false;
        float radius = 0.35f;
        if (auto* circle = body.get<CircleCollider>())
            radius = circle->radius * std::max(std::abs(body.world().scale.x), std::abs(body.world().scale.y));
        // By the scene's own shapes: the physics may not have placed a piece moved by hand yet.
        constexpr int kPoints = 32;
        for (const SceneObject* piece : pieces)
            forEachObject(const_cast<SceneObject&>(*piece), [&](SceneObject& o) {
                for (auto* box : o.getAll<BoxCollider>()) {
                    if (box->isTrigger || !box->isLive() || touching) continue;
                    for (int i = 0; i < kPoints && !touching; ++i) {
                        const Vec2 p = body.position() + rotate({radius + 0.04f, 0}, 360.0f * i / kPoints);
                        const Vec2 local = o.world().invert(p) - box->offset;
                        touching = std::abs(local.x) <= box->size.x / 2 && std::abs(local.y) <= box->size.y / 2;
                    }
                }
            });
        return touching;
    }

    Engine& engine_;
    const RandomPlayer& player_;
    Ref<RigidBody> body_;
    BodyContacts* contacts_ = nullptr;  // on the body, gone with it
    Vec2 last_;
    End end_ = End::Playing;
    Vec2 at_;
    long resting_ = 0, untouched_ = 0, moved_ = 0, doneAt_ = -1;
    bool free_ = false, moving_ = false;
};

struct RunOutcome {
    RunWatch::End end = RunWatch::End::Playing;
    long frames = 0;
    Vec2 at;
    bool moving = false;
    std::string error;
    InputScript script;
};

RunOutcome runOnce(const std::string& assetDir, const std::string& scene, const std::string& dataDir, int character,
                   uint32_t seed) {
    RunOutcome out;
    RandomPlayer* player = nullptr;
    std::optional<RunWatch> watch;
    PlayRequest q{assetDir, scene, dataDir, character, kMostFrames + 1};
    q.source = [&](Engine& engine) -> std::unique_ptr<InputSource> {
        auto made = std::make_unique<RandomPlayer>(engine, seed);
        player = made.get();
        watch.emplace(engine, *player);
        return made;
    };
    q.stop = [&](Engine&, long frame) { return watch->ended(frame); };
    q.finished = [&](Engine&) {
        if (player) out.script = player->played();
    };
    InputScript screen;
    screen.screenWidth = RandomPlayer::kScreenWidth;
    screen.screenHeight = RandomPlayer::kScreenHeight;
    const Play p = play(q, screen);
    out.frames = p.frames;
    if (p.sceneError) out.error = p.failure;
    if (!watch) return out;
    out.end = p.lost ? RunWatch::End::Lost : p.wonAt >= 0 ? RunWatch::End::Won : watch->end();
    out.at = watch->at();
    out.moving = watch->moving();
    return out;
}

std::string position(Vec2 at) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << "(" << at.x << ", " << at.y << ")";
    return o.str();
}

std::string deadEndText(bool moving, Vec2 at) {
    return moving ? "the body keeps moving for " + std::to_string(int(ProbeOptions::kLoopSeconds)) +
                        " s without the level ending, last at " + position(at)
                  : "the body rests at " + position(at) + " out of the player's reach";
}

}  // namespace

std::string DeadEnd::text() const {
    return "character " + std::to_string(character) + ", seed " + std::to_string(seed) + ": " + deadEndText(moving, at);
}

std::string ProbeResult::text() const {
    return "random=" + std::to_string(percent()) + "% deadends=" + std::to_string(deadEnds.size());
}

uint32_t probeSeed(int character, int run) { return static_cast<uint32_t>(character * 1000 + run + 1); }

ProbeResult probeLevel(const std::string& assetDir, const std::string& scene, const std::string& dataDir,
                       const ProbeOptions& options) {
    ProbeResult r;
    const int first = options.character ? options.character : 1;
    const int last = options.character ? options.character : Players::kCharacters;
    for (int character = first; character <= last; ++character)
        for (int run = 0; run < options.runs; ++run) {
            const uint32_t seed = probeSeed(character, run);
            const RunOutcome o = runOnce(assetDir, scene, dataDir, character, seed);
            if (!o.error.empty()) {
                r.error = o.error;
                return r;
            }
            ++r.runs;
            switch (o.end) {
            case RunWatch::End::Won: ++r.wins; break;
            case RunWatch::End::Lost: ++r.losses; break;
            case RunWatch::End::DeadEnd: r.deadEnds.push_back({character, seed, o.at, o.moving}); break;
            default: ++r.givenUp; break;
            }
        }
    return r;
}

ProbeRun probeRun(const std::string& assetDir, const std::string& scene, const std::string& dataDir, int character,
                  uint32_t seed) {
    RunOutcome o = runOnce(assetDir, scene, dataDir, character, seed);
    ProbeRun r{std::move(o.script), {}};
    const std::string at = secondsText(o.frames * kFixedFrame);
    switch (o.end) {
    case RunWatch::End::Won: r.ending = "won at " + at; break;
    case RunWatch::End::Lost: r.ending = "lost at " + at; break;
    case RunWatch::End::DeadEnd: r.ending = "dead end at " + at + ": " + deadEndText(o.moving, o.at); break;
    default: r.ending = "given up at " + at; break;
    }
    if (!o.error.empty()) r.ending = o.error;
    return r;
}

double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    auto ranks = [](const std::vector<double>& v) {
        std::vector<size_t> order(v.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](size_t i, size_t j) { return v[i] < v[j]; });
        std::vector<double> rank(v.size());
        for (size_t i = 0; i < order.size();) {
            size_t j = i;
            while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
            for (size_t k = i; k <= j; ++k) rank[order[k]] = (i + j) / 2.0 + 1;
            i = j + 1;
        }
        return rank;
    };
    if (a.size() != b.size() || a.size() < 2) return 0;
    const auto ra = ranks(a), rb = ranks(b);
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / ra.size();
    const double mb = std::accumulate(rb.begin(), rb.end(), 0.0) / rb.size();
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        sab += (ra[i] - ma) * (rb[i] - mb);
        saa += (ra[i] - ma) * (ra[i] - ma);
        sbb += (rb[i] - mb) * (rb[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

}  // namespace qf

// A swipe held for a minute in a level with ropes: the blade's path grows by a point a frame and the
// edge collider carries all of it. The frame at the end against an idle frame of the same level,
// and the memory the path holds.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "mechanics/Blade.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

using namespace qf;

namespace {

namespace fs = std::filesystem;

constexpr int kHeldFrames = 3600;  // a minute at 60 frames a second
constexpr int kTimedFrames = 60;   // the frames timed at the end, and idle

fs::path benchAssets() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("quillfen-swipe-bench-" + std::to_string(::getpid()));
        fs::create_directories(d / "scenes");
        fs::copy(fs::path(QUILLFEN_SOURCE_DIR) / "assets" / "templates", d / "templates");
        // Three ropes, one holding the player, a floor and the blade; the finger stays clear of the
        // ropes so that the level stays the same while the path grows.
        std::ofstream(d / "scenes" / "Swipe.json") << R"({"objects": [
          {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 6}]},
          {"name": "Floor", "position": [0, -5.7], "components": [{"type": "BoxCollider", "size": [21, 0.6]}]},
          {"template": "Cuerda12", "name": "CuerdaA", "position": [3, 5.8]},
          {"template": "Cuerda10", "name": "CuerdaB", "position": [5.5, 5.8], "rotation": 40},
          {"template": "Cuerda8", "name": "CuerdaC", "position": [8, 5.8],
           "children": [{"name": "Link7", "components": [
             {"type": "HingeJoint", "anchor": [0, -0.15], "connectedBody": "Player"}]}]},
          {"template": "Player", "position": [8, 3.05]},
          {"template": "Cuchilla"}]})";
        return d;
    }();
    return dir;
}

// A finger that goes down on the first frame and circles the left half of the screen while held,
// a new point every frame.
class HeldFinger : public qf::InputSource {
public:
    explicit HeldFinger(const qf::Camera& camera) : camera_(camera) {}
    void poll(uint64_t frame, std::vector<qf::InputEvent>& out) override {
        if (!first_) first_ = frame + 1;
        const float t = static_cast<float>(frame + 1 - first_) * qf::kFixedFrame;
        const qf::Vec2 world{-5 + 3 * std::cos(t * 1.3f), -1 + 3 * std::sin(t * 0.9f)};
        qf::InputEvent e;
        e.kind = frame + 1 == first_ ? qf::InputEvent::Kind::PointerDown : qf::InputEvent::Kind::PointerMove;
        e.position = camera_.worldToScreen(world);
        out.push_back(e);
    }

private:
    const qf::Camera& camera_;
    uint64_t first_ = 0;  // the first polled frame, plus one
};

std::unique_ptr<qf::Engine> makeLevel() {
    qf::resetGameState();  // each level starts as in a new process, whatever the last run cut
    qf::EngineOptions o;
    o.headless = true;
    o.assetDir = benchAssets().string();
    o.dataDir = (benchAssets() / "data").string();
    auto engine = std::make_unique<qf::Engine>(o, qf::standardServices());
    qf::registerBehaviours(engine->types());
    if (auto error = engine->loadSceneNow("Swipe")) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return nullptr;
    }
    for (int i = 0; i < 120; ++i) engine->frame(qf::kFixedFrame);  // the ropes settle
    return engine;
}

void hold(qf::Engine& engine) { engine.input().setSource(std::make_unique<HeldFinger>(*engine.mainCamera())); }

double framesMicros(qf::Engine& engine, int n) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) engine.frame(qf::kFixedFrame);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
}

void BM_Frame_Idle(benchmark::State& state) {
    auto engine = makeLevel();
    if (!engine) return state.SkipWithError("scene did not load");
    for (auto _ : state) engine->frame(qf::kFixedFrame);
}

// Per frame, over the last second of a minute-long held swipe.
void BM_Frame_HeldSwipeAtOneMinute(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = makeLevel();
        if (!engine) return state.SkipWithError("scene did not load");
        hold(*engine);
        for (int i = 0; i < kHeldFrames - kTimedFrames; ++i) engine->frame(qf::kFixedFrame);
        state.SetIterationTime(framesMicros(*engine, kTimedFrames) * 1e-6);
    }
}

BENCHMARK(BM_Frame_Idle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_HeldSwipeAtOneMinute)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

template <class T>
size_t bytesOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

// Idle and held frames timed in the same run, in alternating rounds, and what the path holds.
void printSwipeReport() {
    double idle = 0, held = 0;
    constexpr int kRounds = 3;
    size_t pathBytes = 0, edgeBytes = 0, segments = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto still = makeLevel();
        auto swiping = makeLevel();
        if (!still || !swiping) return;
        hold(*swiping);
        for (int i = 0; i < kHeldFrames - kTimedFrames; ++i) swiping->frame(qf::kFixedFrame);
        idle += framesMicros(*still, kTimedFrames);
        held += framesMicros(*swiping, kTimedFrames);
        const auto* blade = swiping->findByPath("Cuchilla/Hoja")->get<Blade>();
        const auto* edge = swiping->findByPath("Cuchilla/Filo")->get<qf::EdgeCollider>();
        pathBytes = bytesOf(blade->listPosicion);
        edgeBytes = bytesOf(edge->points());
        segments = edge->segmentCount();
    }
    // Box2D's share: a fixture, its edge shape, its broad-phase proxy and tree node per segment.
    const size_t box2dBytes = segments * (sizeof(b2Fixture) + sizeof(b2EdgeShape) + sizeof(b2FixtureProxy) + sizeof(b2TreeNode));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    idle /= kRounds;
    held /= kRounds;
    std::printf("held swipe, %d frames, 3 ropes: idle frame %.1f us, frame at %d %.1f us, ratio %.2f (goal <= 3)\n",
                kHeldFrames, idle, kHeldFrames, held, held / idle);
    std::printf("path: %zu points; blade list %zu B, collider points %zu B, %zu segments ~%zu B in Box2D; peak RSS %.1f MiB\n",
                segments + 1, pathBytes, edgeBytes, segments, box2dBytes, usage.ru_maxrss / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSwipeReport();
    fs::remove_all(benchAssets());
    return 0;
}

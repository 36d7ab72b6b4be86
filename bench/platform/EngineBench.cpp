// Engine costs: a frame of a rope scene against raw Box2D stepping the same bodies and joints, the
// load of a 500-object scene, and the peak memory of a headless sandbox run.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "platform/physics/Box2dAccess.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

using namespace qf;

namespace {

namespace fs = std::filesystem;

// The initialiser runs on the first call and later calls return the same path. The process id in
// the name keeps two runs at once from sharing files, and main deletes the folder at the end.
fs::path benchAssets() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("quillfen-bench-" + std::to_string(::getpid()));
        fs::create_directories(d / "scenes");
        fs::create_directories(d / "templates");
        return d;
    }();
    return dir;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded straight away. Writing a name again replaces its file.
void writeScene(const std::string& name, const std::string& text) {
    std::ofstream(benchAssets() / "scenes" / (name + ".json")) << text;
}

// Ropes of links on hinges, each holding a ball, hanging from static anchors.
std::string ropeScene(int ropes, int links) {
    std::ostringstream s;
    s << R"({"objects": [{"name": "Floor", "position": [0, -8], "components": [{"type": "BoxCollider", "size": [60, 1]}]})";
    for (int r = 0; r < ropes; ++r) {
        // Ten ropes are anchored from x = -12 to 10.5, turned by -30, 0 and 30 degrees in
        // rotation, so that some of them start aslant and swing.
        s << R"(, {"name": "Rope)" << r << R"(", "position": [)" << (r * 2.5 - 12) << R"(, 6], "rotation": )" << (r % 3 - 1) * 30
          << R"(, "components": [{"type": "RigidBody", "bodyType": "static"}], "children": [)";
        for (int k = 0; k < links; ++k) {
            // A link is 0.3 long and hinged at its top end: link 0 is centred at -0.15 and hangs
            // from the rope's anchor, link 2 at -0.75 from "RopeN/Link1".
            s << (k ? "," : "") << R"({"name": "Link)" << k << R"(", "tag": "Cuerda", "position": [0, )" << (-0.3 * k - 0.15)
              << R"(], "components": [{"type": "RigidBody", "mass": 0.15}, {"type": "BoxCollider", "size": [0.08, 0.3]},
                  {"type": "HingeJoint", "anchor": [0, 0.15], "connectedBody": "Rope)" << r
              << (k ? "/Link" + std::to_string(k - 1) : std::string()) << R"("}]})";
        }
        // The ball's top meets the end of the last link: with 12 links that end is at -3.6 and the
        // centre at -3.95. There must be at least one link, since the hinge names links - 1.
        s << R"(, {"name": "Ball", "position": [0, )" << (-0.3 * links - 0.35)
          << R"(], "components": [{"type": "RigidBody", "mass": 1}, {"type": "CircleCollider", "radius": 0.35},
              {"type": "HingeJoint", "anchor": [0, 0.35], "connectedBody": "Rope)" << r << "/Link" << links - 1 << R"("}]}]})";
    }
    s << "]}";
    return s.str();
}

std::unique_ptr<qf::Engine> makeEngine() {
    qf::EngineOptions o;
    o.headless = true;
    o.assetDir = benchAssets().string();
    o.dataDir = (benchAssets() / "data").string();
    return std::make_unique<qf::Engine>(o, qf::standardServices());
}

// A copy of the engine's Box2D world (bodies, fixtures, revolute joints), stepped on its own.
std::unique_ptr<b2World> cloneWorld(b2World& from) {
    // Velocities are not copied, so the source should not have moved yet; printOverheadRatio
    // clones right after the load, before any frame.
    auto to = std::make_unique<b2World>(from.GetGravity());
    std::map<b2Body*, b2Body*> map;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.enabled = b->IsEnabled();
        d.angularDamping = b->GetAngularDamping();
        b2Body* c = to->CreateBody(&d);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the two worlds share none and either can be
            // destroyed first.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            c->CreateFixture(&fd);
        }
        // The mass goes in after the fixtures, because creating a fixture with density recomputes
        // the body's mass and would overwrite the one the scene gave. Box2D ignores SetMassData on
        // bodies that are not dynamic.
        b2MassData md;
        b->GetMassData(&md);
        if (d.type == b2_dynamicBody) c->SetMassData(&md);
        map[b] = c;
    }
    // Joints come after all the bodies, as both ends are looked up in the map. The cast is
    // unchecked: the source world must hold revolute joints and no others. Limits and motors keep
    // the definition's defaults, which are off.
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef d;
        d.bodyA = map[r->GetBodyA()];
        d.bodyB = map[r->GetBodyB()];
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        to->CreateJoint(&d);
    }
    return to;
}

// These make 130 hinges: 12 links and a ball on each of 10 ropes.
constexpr int kRopes = 10, kLinks = 12;

void BM_EngineFrame_Ropes(benchmark::State& state) {
    writeScene("Ropes", ropeScene(kRopes, kLinks));
    auto engine = makeEngine();
    // loadSceneNow's result is true on failure. After an error set here the timing loop runs no
    // iterations.
    if (engine->loadSceneNow("Ropes")) state.SkipWithError("scene did not load");
    for (auto _ : state) engine->frame(qf::kFixedFrame);
    state.counters["bodies"] = qf::box2dWorld(engine->physics()).GetBodyCount();
}

std::string bigScene(int objects) {
    std::ostringstream s;
    s << R"({"objects": [)";
    // A grid 25 wide, one unit apart: piece 30 sits at (5, 1). A 0.8 box turned by 15 degrees
    // spans about 0.98, so neighbours do not overlap. Every fifth piece is a body with a circle,
    // 100 of the 500; the rest have just a box collider.
    for (int i = 0; i < objects; ++i)
        s << (i ? "," : "") << R"({"name": "Piece)" << i << R"(", "tag": "Cuerda", "position": [)" << (i % 25) << ", " << (i / 25)
          << R"(], "rotation": 15, "components": [{"type": "Sprite", "picture": "box", "color": [0.5, 0.6, 0.7, 1], "size": [0.8, 0.8]},)"
          << (i % 5 == 0 ? R"({"type": "RigidBody", "mass": 1}, {"type": "CircleCollider", "radius": 0.3}]})"
                         : R"({"type": "BoxCollider", "size": [0.8, 0.8]}]})");
    s << "]}";
    return s.str();
}

void BM_LoadScene_500Objects(benchmark::State& state) {
    writeScene("Big", bigScene(500));
    auto engine = makeEngine();
    for (auto _ : state) {
        if (engine->loadSceneNow("Big")) state.SkipWithError("scene did not load");
        // A loaded scene runs before it is replaced; the frame is not part of the load.
        state.PauseTiming();
        engine->frame(qf::kFixedFrame);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(engine->roots().size());
}

BENCHMARK(BM_EngineFrame_Ropes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadScene_500Objects)->Unit(benchmark::kMillisecond);

// Mean time of `run` over `n` calls, in microseconds.
template <class F>
double meanMicros(int n, F&& run) {
    // Wall time, with the loop's own small cost included; n must be above zero.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) run();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
}

// The engine's frame against the raw step, timed in alternating rounds after the same settling, so
// that both see the same machine and the same state of the ropes.
void printOverheadRatio() {
    // Written again here because a benchmark filter may have skipped BM_EngineFrame_Ropes, which
    // writes the same scene.
    writeScene("Ropes", ropeScene(kRopes, kLinks));
    auto engine = makeEngine();
    if (engine->loadSceneNow("Ropes")) return;
    auto world = cloneWorld(qf::box2dWorld(engine->physics()));
    // The raw side steps exactly as the engine's world does: same sub-steps, same iterations.
    const qf::PhysicsWorld& physics = engine->physics();
    const int subSteps = physics.subSteps();
    // One call advances the raw world by one fixed frame, split as the engine splits it: with 2
    // sub-steps, two steps of half a frame each.
    const auto rawStep = [&] {
        for (int i = 0; i < subSteps; ++i)
            world->Step(qf::kFixedFrame / float(subSteps), physics.velocityIterations(),
                        physics.positionIterations());
    };
    for (int i = 0; i < 120; ++i) {  // settle both the same way
        engine->frame(qf::kFixedFrame);
        rawStep();
    }
    // Sums of five round means, so each is divided by 5 for printing while the ratio needs no
    // division: sums of 600 and 500 print as 120.0, 100.0 and 1.20.
    double engineUs = 0, rawUs = 0;
    for (int round = 0; round < 5; ++round) {  // interleaved, so both see the same machine
        engineUs += meanMicros(200, [&] { engine->frame(qf::kFixedFrame); });
        rawUs += meanMicros(200, rawStep);
    }
    std::printf("rope scene (%d ropes x %d links): engine frame %.1f us, raw Box2D step (%d sub-steps) %.1f us, ratio %.2f (goal <= 1.20)\n",
                kRopes, kLinks, engineUs / 5, subSteps, rawUs / 5, engineUs / rawUs);
}

// The sandbox runs as a child process so that its peak is measured apart from the memory the
// benchmarks have used here.
void printSandboxPeakMemory() {
    const std::string exe = std::string(QUILLFEN_BINARY_DIR) + "/quillfen";
    const std::string data = (benchAssets() / "sandbox-data").string();
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        execl(exe.c_str(), exe.c_str(), "--headless", "--scene", "Sandbox", "--seconds", "10", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the parent's exit handlers in
        // the child, and the non-zero status sends the parent to the failure message.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, and Linux gives ru_maxrss in KiB, hence the 1024.
    // A failed fork, a signal or a non-zero exit all end in the other message.
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        std::printf("headless sandbox run (10 s of game time): peak memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
    else
        std::printf("headless sandbox run: could not run %s\n", exe.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both reports print whatever benchmarks were selected, and must come before the folder is
    // removed: they keep their scene and the sandbox's data in it.
    printOverheadRatio();
    printSandboxPeakMemory();
    fs::remove_all(benchAssets());
    return 0;
}

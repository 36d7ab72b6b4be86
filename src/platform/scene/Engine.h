// The engine: owns the scene objects, the frame loop and its own parts (time, timers, physics,
// input, the scene loader, the trace), and runs on the services the app hands it (audio, app
// services, advertising: see EngineServices.h). One engine runs per process; the game's static
// controllers reach it through Engine::current().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"

namespace qf {

class AdsSdk;
class AndroidBridge;
class AudioSystem;
class Camera;
class Input;
class PhysicsWorld;
class SceneAhead;
class SceneBehaviour;
class SceneLoader;
class Services;
class Time;
class Timers;
class Trace;

struct EngineOptions {
    bool headless = true;          // no window, no audio device, every frame exactly 1/60 s
    // The folders are found by the app (GameFolders.h); empty reads relative paths, as inside an
    // Android package.
    std::string assetDir;          // assets/ folder (scenes, templates, sounds, language files)
    std::string bakedDir;          // what the build made for the game to load: pictures/ (PictureBank.h)
    std::string dataDir;           // persistent data folder; empty: the platform's own
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string language;          // "es" or "en" to override the system language; empty: the system's
    bool touchScreen = false;      // act as a phone: pieces watch touches instead of pointer presses
};

class Engine {
public:
    Engine(EngineOptions options, const EngineServices& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process, or nullptr before one exists.
    static Engine* current();

    const EngineOptions& options() const { return options_; }
    // Screen (window) size in pixels; the window updates it when resized.
    int screenWidth() const { return options_.screenWidth; }
    int screenHeight() const { return options_.screenHeight; }
    void setScreenSize(int width, int height);
    TypeRegistry& types() { return types_; }
    Time& time() { return *time_; }
    Timers& timers() { return *timers_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    AudioSystem& audio() { return *audio_; }
    Services& services() { return *services_; }
    Trace& trace() { return *trace_; }
    SceneLoader& loader() { return *loader_; }
    AdsSdk& ads() { return *ads_; }
    AndroidBridge& android() { return *android_; }

    // --- Objects -------------------------------------------------------------------------------
    // A new empty object at the origin, at the scene root or under `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A copy of a template placed at a world position, at the scene root. `prepare`, if given,
    // sees the copy before it joins the scene, before any of its components wakes (a source that
    // plays when it becomes live, disabled there, never starts).
    SceneObject* instantiate(const TemplateRef& tmpl, Vec2 worldPosition,
                             const std::function<void(SceneObject&)>& prepare = {});
    // A copy of a template as a child of `parent`, at the template's own position relative to it.
    SceneObject* instantiateAsChild(const TemplateRef& tmpl, SceneObject& parent);
    // Destruction is a request: the object stops at once and is swept later in the frame (step 6
    // of the frame, see SceneBehaviour.h).
    void destroy(SceneObject& object);
    // The object (moved to the root if needed) survives scene loads.
    void keepAcrossLoads(SceneObject& object);
    bool survivesLoads(const SceneObject& object) const;

    // Lookups among objects active in the hierarchy, the scene's and the surviving ones.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // By path from the root ("Rope/Link3"); finds inactive objects too.
    SceneObject* findByPath(std::string_view path) const;
    // Root objects: the scene's, then the surviving ones.
    std::vector<SceneObject*> roots() const;
    // The main camera (the first live camera), or nullptr.
    Camera* mainCamera() const;

    // --- Scenes --------------------------------------------------------------------------------
    // Loads a scene at once, replacing the current one. On error the current scene stays and the
    // message names the file, the object and the field. Called from a hook, during a frame, it
    // waits for the end of the frame like requestScene.
    std::optional<std::string> loadSceneNow(const std::string& name);
    // Asks for a scene load at the end of this frame.
    void requestScene(std::string name);
    // Starts building scene `name` on a worker thread, for a load of it that is coming (a leave
    // sequence asks a second ahead): that load then takes the built objects (SceneAhead.h).
    void prepareScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // Whether `name` is a scene name with a scene file (it may still fail to load).
    bool sceneExists(const std::string& name) const;
    // Called when a scene has loaded (the app reports it in the trace).
    std::function<void(const std::string&)> onSceneLoaded;
    // Called with a load error at run time (the app prints it).
    std::function<void(const std::string&)> onSceneError;
    // Called last in every frame (the app reports the saves written meanwhile).
    std::function<void()> onFrameEnd;

    // --- Frame loop ----------------------------------------------------------------------------
    // Runs one frame of `realSeconds` (headless: always 1/60 s), in the order written on
    // SceneBehaviour.
    void frame(float realSeconds);
    uint64_t frameCount() const { return frameCount_; }
    // True while the onFrame pass of the current frame runs.
    bool inFramePass() const { return inFramePass_; }
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // --- Engine internals used by components ---------------------------------------------------
    void componentAttached(Component& c);
    void componentDetached(Component& c);
    void queueStart(SceneBehaviour& b);
    void objectBecameActive(SceneObject& o);
    // Per-frame work of a component (animators and the like), run with the timers.
    void addTicker(Component& c, std::function<void(float scaledDt, float unscaledDt)> tick);
    std::unique_ptr<SceneObject> takeRoot(SceneObject& o);
    void addRoot(std::unique_ptr<SceneObject> o);
    void registerLive(SceneObject& root);
    void sweepRemoved(SceneObject& o);

private:
    SceneObject* placeCopy(const TemplateRef& tmpl, SceneObject* parent, const Vec2* worldPosition,
                           const std::function<void(SceneObject&)>& prepare);
    void runStarts();
    void sweep();
    void clearScene();
    void createBehaviours(SceneObject& root);

    EngineOptions options_;
    TypeRegistry types_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<SceneAhead> ahead_;
    std::unique_ptr<AdsSdk> ads_;
    std::unique_ptr<AndroidBridge> android_;

    std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
    std::vector<std::unique_ptr<SceneObject>> survivingRoots_;
    std::vector<SceneBehaviour*> behaviours_;  // every attached behaviour, creation order
    std::vector<Handle<SceneBehaviour>> pendingStarts_;
    struct Ticker { Handle<Component> owner; std::function<void(float, float)> tick; };
    std::vector<Ticker> tickers_;
    bool sweepNeeded_ = false;
    std::string sceneName_;
    std::optional<std::string> requestedScene_;
    uint64_t frameCount_ = 0;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    bool inFramePass_ = false;
};

}  // namespace qf

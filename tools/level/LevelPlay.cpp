#include "LevelPlay.h"

#include <filesystem>
#include <iomanip>
#include <sstream>

#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "level/LevelName.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/MundoPorId.h"
#include "progress/PartidaActual.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveLoad.h"

namespace fs = std::filesystem;

namespace qf {

namespace {

// A character's play goes on past the body entering the goal to the win's save (at 2 s) and its
// ad call (at 3 s): a loss already under way when the body entered (a lose backdrop waiting for
// its reload) still restarts the level there.
constexpr double kAfterWin = 3.2;

// Emptied rather than made again: removing a folder can cost milliseconds.
void emptyFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

// The checker's data folders are thrown away: flushing them to disk would only cost its time.
class UnsyncedFiles : public SaveFileSystem {
protected:
    int syncFile(int) override { return 0; }
};

// Why the win just played was not kept, if it was not: the level's stars and the next level's
// opening must have reached the save file.
std::string unsavedWin(const std::string& scene, const std::string& dataDir, int& stars) {
    const auto level = LevelName::parse(scene);
    if (!level) return {};
    const Niveles* entry = nivelPorId(SaveLoad::partida, level->mundo(), level->numero);
    if (!entry) return "won, but the level has no place in the progress";
    stars = entry->estrellas;
    SaveLoad::finishWrites();
    if (!fs::exists(fs::path(dataDir) / "Partida.Quillfen")) return "won, but the progress was not saved";
    const Niveles* next = nivelPorId(SaveLoad::partida, level->mundo(), level->numero + 1);
    if (level->numero < LevelName::kLevelsPerWorld && !(next && next->desbloqueado))
        return "won, but the next level was not opened";
    return {};
}

}  // namespace

Play play(const PlayRequest& q, InputScript script) {
    Play p;
    emptyFolder(q.dataDir);
    resetGameState();
    static UnsyncedFiles files;
    SaveLoad::setFileSystem(&files);
    SaveLoad::setDataFolder(q.dataDir);

    EngineOptions options;
    options.headless = true;
    options.assetDir = q.assetDir;
    options.dataDir = q.dataDir;
    options.screenWidth = script.screenWidth;
    options.screenHeight = script.screenHeight;
    std::string runError;
    int loads = 0;
    {
        Engine engine(options, qf::scriptedAdsServices());
        registerBehaviours(engine.types());
        engine.onSceneLoaded = [&](const std::string&) { ++loads; };
        engine.onSceneError = [&](const std::string& message) {
            if (runError.empty()) runError = message;
        };
        if (auto err = engine.loadSceneNow(q.scene)) {
            p.failure = *err;
            p.sceneError = true;
        } else {
            chooseCharacter(q.character);
            if (q.loaded) q.loaded(engine);
            if (q.source) engine.input().setSource(q.source(engine));
            else engine.input().setSource(std::make_unique<ScriptedInput>(std::move(script)));
            for (long frame = 1; p.failure.empty() && (p.wonAt >= 0 || frame <= q.limit); ++frame) {
                engine.frame(kFixedFrame);
                p.frames = frame;
                if (p.wonAt < 0 && PartidaActual::gano) p.wonAt = frame;
                auto at = [&] { return secondsText(frame * kFixedFrame); };
                if (!runError.empty()) p.failure = runError, p.sceneError = true;
                else if (loads > 1) p.failure = "lost at " + at() + " (the level restarted)", p.lost = true;
                // The lose backdrop is down: the reload follows, and the ship stays put.
                else if (PartidaActual::perdio) p.failure = "lost at " + at() + " (the level restarts)", p.lost = true;
                if (p.wonAt >= 0 && (frame - p.wonAt) * kFixedFrame >= kAfterWin) break;
                if (p.failure.empty() && q.stop && q.stop(engine, frame)) {
                    p.stopped = true;
                    break;
                }
            }
            if (p.failure.empty() && p.wonAt < 0 && !p.stopped)
                p.failure = "not won after " + secondsText(q.limit * kFixedFrame);
            p.stars = PartidaActual::estrellasTomada;
            if (p.failure.empty() && !p.stopped) p.failure = unsavedWin(q.scene, q.dataDir, p.stars);
            if (q.finished) q.finished(engine);
        }
    }
    resetGameState();
    return p;
}

void forEachObject(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) forEachObject(*o.child(i), visit);
}

std::string secondsText(double s) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << s << "s";
    return o.str();
}

}  // namespace qf

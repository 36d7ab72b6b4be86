#include "LevelCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <set>
#include <sstream>

#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "level/ControlGanal.h"
#include "level/EstrellaManejador.h"
#include "level/Ganar.h"
#include "level/ItemMalo.h"
#include "level/ItemPlano.h"
#include "level/LevelName.h"
#include "level/Perder.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Visual.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"
#include "progress/PartidaActual.h"
#include "progress/SaveLoad.h"
#include "settings/JugandoCargarMusica.h"
#include "settings/Resolucion.h"

namespace fs = std::filesystem;

namespace qf {

namespace {

constexpr double kAfterWin = 3.2;     // the win step at 2 s, its ad call at 3 s
constexpr double kSlack = 20;         // seconds of play allowed after the script's last event
constexpr double kMinimumRun = 30;


void forEachObject(qf::SceneObject& o, const std::function<void(qf::SceneObject&)>& visit) {
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) forEachObject(*o.child(i), visit);
}

bool hasVisual(const qf::ObjectRef& ref) { return ref && ref->get<qf::Visual>(); }

// What the level flow needs of a level scene's data, as one message per problem.
std::vector<std::string> validate(qf::Engine& engine, int& starCount) {
    std::vector<std::string> problems;
    int players = 0, goals = 0, ships = 0, fondos = 0, musicLoaders = 0;
    starCount = 0;
    // Only a lose zone silences the explosion and backdrop templates when sound is off; hazards
    // and flat items are silent only with templates a lose zone of the level shares. It is also
    // the only one to clear the lost flag when the level starts again: without it, a retry after
    // a loss is won without the ship taking off.
    bool loseZone = false;
    std::string firstLoser;  // a hazard or flat item, if any
    std::set<std::string> silencedByLoseZone;
    std::vector<std::pair<std::string, std::string>> hazardTemplates;  // where, template
    auto usedByHazard = [&](const std::string& where, const qf::TemplateRef& t) {
        if (!t.empty()) hazardTemplates.emplace_back(where, t.name);
    };
    for (qf::SceneObject* root : engine.roots()) {
        forEachObject(*root, [&](qf::SceneObject& o) {
            const std::string where = o.path();
            if (o.name() == "Player") {
                ++players;
                auto* body = o.get<qf::RigidBody>();
                if (o.tag() != "Player") problems.push_back(where + ": the body is tagged \"" + o.tag() + "\", not \"Player\"");
                if (!body || body->isKinematic() || body->bodyType == qf::BodyType::Static)
                    problems.push_back(where + ": the body needs a dynamic RigidBody");
                if (!o.get<qf::CircleCollider>()) problems.push_back(where + ": the body needs a CircleCollider");
            }
            if (o.tag() == "fondoEntrada") ++fondos;
            if (o.get<JugandoCargarMusica>()) ++musicLoaders;
            if (auto* g = o.get<Ganar>()) {
                ++goals;
                if (!hasVisual(g->estrella1) || !hasVisual(g->estrella2) || !hasVisual(g->estrella3))
                    problems.push_back(where + ": Ganar needs estrella1 to estrella3, each with an image");
                if (!g->menuGanador || !g->menuGanador->get<qf::AudioSource>())
                    problems.push_back(where + ": Ganar needs menuGanador with an AudioSource");
            }
            if (auto* s = o.get<ControlGanal>()) {
                ++ships;
                if (!o.get<qf::Animator>()) problems.push_back(where + ": the ship needs an Animator");
                if (!o.findChild("ParticleFuego")) problems.push_back(where + ": the ship needs a child ParticleFuego");
                if (!s->player || !s->player->get<qf::RigidBody>())
                    problems.push_back(where + ": ControlGanal needs player with a RigidBody");
                // It first slides to direction.x - 1 when it stands beyond it, seen from its side of
                // the middle, and slides by direction.x * speedH: the other way it slides for ever.
                const float x = o.position().x;
                const bool slides = x >= 0 ? s->direction.x - x < 1 : s->direction.x - x > 1;
                if ((slides && !(s->direction.x * s->speedH > 0)) || !(s->direction.y * s->speedY > 0))
                    problems.push_back(where + ": the ship never takes off (direction, speedH, speedY)");
            }
            for (auto* e : o.getAll<EstrellaManejador>()) {
                ++starCount;
                if (!hasVisual(e->estrella1) || !hasVisual(e->estrella2) || !hasVisual(e->estrella3))
                    problems.push_back(where + ": EstrellaManejador needs estrella1 to estrella3, each with an image");
            }
            if (auto* p = o.get<Perder>()) {
                if (p->Esplocion.empty() || p->FondoPerder.empty())
                    problems.push_back(where + ": Perder needs both Esplocion and FondoPerder");
                loseZone = true;
                silencedByLoseZone.insert(p->Esplocion.name);
                silencedByLoseZone.insert(p->FondoPerder.name);
            }
            if ((o.get<ItemMalo>() || o.get<ItemPlano>()) && firstLoser.empty()) firstLoser = where;
            if (auto* m = o.get<ItemMalo>()) {
                if (m->Esplocion.empty()) problems.push_back(where + ": ItemMalo needs Esplocion");
                usedByHazard(where, m->Esplocion);
                usedByHazard(where, m->FondoPerder);
            }
            if (auto* f = o.get<ItemPlano>()) usedByHazard(where, f->FondoPerder);
        });
    }
    if (!firstLoser.empty() && !loseZone)
        problems.push_back(firstLoser + ": a level that can be lost needs a lose zone (Perder)");
    for (const auto& [where, name] : hazardTemplates)
        if (!silencedByLoseZone.count(name))
            problems.push_back(where + ": " + name + " needs a lose zone (Perder) with it, or it sounds with sound off");
    if (players != 1) problems.push_back("needs exactly one object named Player, has " + std::to_string(players));
    if (goals != 1) problems.push_back("needs exactly one goal (Ganar), has " + std::to_string(goals));
    if (ships < 1) problems.push_back("needs a ship (ControlGanal)");
    if (starCount > 3) problems.push_back("has " + std::to_string(starCount) + " stars, at most 3");
    if (fondos < 1) problems.push_back("needs an object tagged fondoEntrada");
    // The pause and replay buttons look the level music up by name.
    if (musicLoaders < 1) problems.push_back("needs the level music (JugandoCargarMusica, as in Arranque)");
    for (const char* name : {"Pause", "PanelEntradaSalida", "SonidoButton"})
        if (!engine.find(name)) problems.push_back(std::string("needs a shown object named ") + name);
    if (auto* panel = engine.find("PanelEntradaSalida"); panel && !panel->get<qf::Animator>())
        problems.push_back("PanelEntradaSalida needs an Animator");
    if (qf::Camera* camera = engine.mainCamera(); !camera) {
        problems.push_back("needs a camera");
    } else if (auto* fit = camera->object().get<Resolucion>(); !fit || !(fit->targetAspect > 0)) {
        problems.push_back(camera->object().path() +
                           ": the camera needs Resolucion with the level's targetAspect, or a narrow screen cuts the level");
    }
    return problems;
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (auto& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

std::string secondsText(double s) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << s << "s";
    return o.str();
}

}  // namespace

std::string LevelResult::line() const {
    if (!passed()) return scene + " FAILED: " + failure;
    return scene + " won stars=" + std::to_string(stars) + " time=" + secondsText(seconds);
}

std::vector<std::string> levelScenes(const std::string& assetDir) {
    std::vector<LevelName> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(assetDir) / "scenes", ec)) {
        if (entry.path().extension() != ".json") continue;
        if (auto level = LevelName::parse(entry.path().stem().string())) found.push_back(*level);
    }
    std::sort(found.begin(), found.end(), [](const LevelName& a, const LevelName& b) {
        return a.letra != b.letra ? a.letra < b.letra : a.numero < b.numero;
    });
    std::vector<std::string> names;
    for (auto& l : found) names.push_back(l.letra + std::to_string(l.numero));
    return names;
}

LevelResult checkLevel(const std::string& assetDir, const std::string& scene, const std::string& dataDir) {
    LevelResult r;
    r.scene = scene;
    const auto level = LevelName::parse(scene);
    if (!level) {
        r.failure = "not a level name (a world letter A, B or C and 1 to 25)";
        return r;
    }

    const fs::path solutionFile = fs::path(assetDir) / "solutions" / (scene + ".json");
    std::ifstream in(solutionFile, std::ios::binary);
    if (!in) {
        r.failure = "no solution (" + solutionFile.string() + ")";
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = qf::parseInputScript(text.str(), &error);
    if (!script) {
        r.failure = "solution: " + error;
        return r;
    }
    uint64_t lastEvent = 0;
    for (auto& [frame, event] : script->events) lastEvent = std::max(lastEvent, frame);

    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir, ec);
    resetGameState();
    SaveLoad::setDataFolder(dataDir);

    qf::EngineOptions options;
    options.headless = true;
    options.assetDir = assetDir;
    options.dataDir = dataDir;
    options.screenWidth = script->screenWidth;
    options.screenHeight = script->screenHeight;
    std::string runError;
    int loads = 0;
    {
        qf::Engine engine(options, qf::scriptedAdsServices());
        registerBehaviours(engine.types());
        engine.onSceneLoaded = [&](const std::string&) { ++loads; };
        engine.onSceneError = [&](const std::string& message) {
            if (runError.empty()) runError = message;
        };
        if (auto err = engine.loadSceneNow(scene)) {
            r.failure = *err;
        } else {
            int stars = 0;
            if (auto problems = validate(engine, stars); !problems.empty()) r.failure = join(problems);
            engine.input().setSource(std::make_unique<qf::ScriptedInput>(std::move(*script)));
            const long limit = std::lround(std::max(kMinimumRun, lastEvent * kFixedFrame + kSlack) / kFixedFrame);
            long wonAt = -1;
            for (long frame = 1; r.passed() && frame <= limit; ++frame) {
                engine.frame(kFixedFrame);
                if (wonAt < 0 && PartidaActual::gano) wonAt = frame;
                if (!runError.empty()) r.failure = runError;
                else if (loads > 1) r.failure = "lost at " + secondsText(frame * kFixedFrame) + " (the level restarted)";
                if (wonAt >= 0 && (frame - wonAt) * kFixedFrame >= kAfterWin) break;
            }
            if (r.passed()) {
                if (wonAt < 0) {
                    r.failure = "not won after " + secondsText(limit * kFixedFrame);
                } else {
                    r.won = true;
                    r.seconds = wonAt * kFixedFrame;
                    const auto& world = level->letra == 'A'   ? SaveLoad::partida.mundo1.Niveles
                                        : level->letra == 'B' ? SaveLoad::partida.mundo2.Niveles
                                                              : SaveLoad::partida.mundo3.Niveles;
                    const size_t n = static_cast<size_t>(level->numero);
                    r.stars = world[n - 1].estrellas;
                    if (!fs::exists(fs::path(dataDir) / "Partida.Quillfen"))
                        r.failure = "won, but the progress was not saved";
                    else if (r.stars < stars)
                        r.failure = "won with " + std::to_string(r.stars) + " of " + std::to_string(stars) + " stars";
                    else if (n < LevelName::kLevelsPerWorld && !world[n].desbloqueado)
                        r.failure = "won, but the next level was not opened";
                }
            }
        }
    }
    resetGameState();
    fs::remove_all(dataDir, ec);
    return r;
}

}  // namespace qf

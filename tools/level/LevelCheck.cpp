/*
 * Checks a level by playing it. checkLevel reads the solution scripts, looks past the view's edges
 * on several screen shapes, then replays the level once per character through play(), whose hooks
 * let it inspect the loaded scene. Winning replays can then be repeated with one action moved at a
 * time to measure the window, and a level with no failures so far goes on to an idle run and to
 * random players. Findings gather in two lists, failures and notes, and the joined failures become
 * the result's failure text, where empty means passed. The plays run one after another because
 * each empties the same data folder and resets the game state. worldRamp stands apart and judges
 * rates that its caller has already gathered.
 */
#include "LevelCheck.h"
#include "LevelPlay.h"
#include "LevelRules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "app/InputScriptFile.h"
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
#include "progress/MundoPorId.h"
#include "progress/PartidaActual.h"
#include "progress/Players.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveLoad.h"
#include "settings/JugandoCargarMusica.h"
#include "settings/Resolucion.h"

namespace fs = std::filesystem;

namespace qf {

namespace {

constexpr double kSlack = 20;         // seconds of play allowed after the script's last event
// Seconds too: the floor of frameLimit. A script whose last event comes at 4 s would get 24 s with
// the slack alone, and gets 30 s instead.
constexpr double kMinimumRun = 30;
constexpr double kReplaySlack = 5;    // seconds a moved action may delay the win
// The highest correlation that passes. A world whose rates fall steadily has a negative one, so
// -0.62 is accepted, -0.5 just accepted, and -0.4 reported.
constexpr double kMostRampCorrelation = -0.5;
constexpr int kLeastOpeningRate = 50;  // percent
constexpr double kIdleSeconds = 20;    // a level played with no input takes no star in this long
constexpr int kLastTierFirst = 21;     // the world's hardest levels, 21 to 25


bool hasVisual(const ObjectRef& ref) { return ref && ref->get<Visual>(); }

// Every level of a world shows the same background, copied from one template so that it is made
// once: world A's is FondoMundo1.
std::string worldBackground(const LevelName& level) { return "FondoMundo" + std::to_string(level.mundo()); }

// The screen shapes a level is played on, from a tablet to a long phone, and a phone held upright.
constexpr struct {
    const char* name;
    int width, height;
} kScreens[] = {{"4:3", 960, 720}, {"16:9", 1280, 720}, {"21:9", 1680, 720}, {"9:16", 720, 1280}};

// Counts a point as caught when it lies in a live trigger box of an active Perder object.
// forEachObject cannot be stopped early, so once a box is found `inside` makes the remaining
// visits return at once.
bool inLoseZone(Engine& engine, Vec2 point) {
    bool inside = false;
    for (SceneObject* root : engine.roots())
        forEachObject(*root, [&](SceneObject& o) {
            if (inside || !o.activeInHierarchy() || !o.get<Perder>()) return;
            for (auto* box : o.getAll<BoxCollider>()) {
                if (!box->isTrigger || !box->isLive()) continue;
                // The point goes into the object's own space, so its rotation and scale need no
                // handling here, and the offset then centres it on the box. With size (4, 2) and
                // offset (0, -1), local point (1.5, -1.5) becomes (1.5, -0.5), within the half
                // sizes 2 and 1. A point on the edge counts as inside.
                const Vec2 local = o.world().invert(point) - box->offset;
                if (std::abs(local.x) <= box->size.x / 2 && std::abs(local.y) <= box->size.y / 2) inside = true;
            }
        });
    return inside;
}

// A point past the view's bottom or sides that no lose zone's box holds, if any: points a body's
// width out of sight, so that a body is lost as it leaves, and a physics step (at most 2 units)
// further, so that no fall steps over the zone.
std::optional<Vec2> uncaughtOutOfView(Engine& engine) {
    const Camera* camera = engine.mainCamera();
    if (!camera) return std::nullopt;  // validate() names it
    const Vec2 c = camera->object().position();
    const float left = c.x - camera->halfWidth(), right = c.x + camera->halfWidth();
    const float bottom = c.y - camera->orthographicSize, top = c.y + camera->orthographicSize;
    for (float out : {0.5f, 2.5f}) {
        // The row runs 2.5 units past both sides so that the corners below the view are tested
        // too. With the camera at height 0 and an orthographicSize of 5, the rows lie at -5.5 and
        // -7.5.
        for (float x = left - 2.5f; x <= right + 2.5f; x += 0.5f)
            if (!inLoseZone(engine, {x, bottom - out})) return Vec2{x, bottom - out};
        // The side columns start below the view and end at its top. Nothing above the top is
        // tested, so a body leaving upward is not judged here.
        for (float y = bottom - 2.5f; y <= top; y += 0.5f)
            for (float x : {left - out, right + out})
                if (!inLoseZone(engine, {x, y})) return Vec2{x, y};
    }
    return std::nullopt;
}

// What the level flow needs of a level scene's data, as one message per problem.
std::vector<std::string> validate(Engine& engine, const LevelName& level, int& starCount) {
    std::vector<std::string> problems;
    const std::string background = worldBackground(level);
    const auto roots = engine.roots();
    // Looks among the roots alone, by the template a root was made from: a background nested under
    // another object counts as missing, whatever its name.
    const auto backgrounds = std::count_if(roots.begin(), roots.end(),
                                           [&](SceneObject* o) { return o->templateName() == background; });
    if (backgrounds != 1)
        problems.push_back("needs one copy of its world's background (template " + background + ") at the root, has " +
                           std::to_string(backgrounds));
    int players = 0, goals = 0, ships = 0, fondos = 0, musicLoaders = 0;
    const std::string worldMusic = "MusicaJugando" + std::to_string(level.mundo());
    // Handed back to the caller, which holds each replay's saved stars against this count.
    starCount = 0;
    // Only a lose zone silences the explosion and backdrop templates when sound is off; hazards
    // and flat items are silent only with templates a lose zone of the level shares. It is also
    // the only one to clear the lost flag when the level starts again: without it, a retry after
    // a loss is won without the ship taking off.
    bool loseZone = false;
    // Names are gathered during the walk and compared after it, since a hazard may be visited
    // before the lose zone that shares its template.
    std::set<std::string> silencedByLoseZone;
    std::vector<std::pair<std::string, std::string>> hazardTemplates;  // where, template
    auto usedByHazard = [&](const std::string& where, const TemplateRef& t) {
        // An unset template makes no object and so needs no lose zone to silence it.
        if (!t.empty()) hazardTemplates.emplace_back(where, t.name);
    };
    for (SceneObject* root : engine.roots()) {
        forEachObject(*root, [&](SceneObject& o) {
            const std::string where = o.path();
            // Found by name so that a body with the wrong tag is still recognised, and its tag
            // reported, rather than counted as absent.
            if (o.name() == "Player") {
                ++players;
                auto* body = o.get<RigidBody>();
                if (o.tag() != "Player") problems.push_back(where + ": the body is tagged \"" + o.tag() + "\", not \"Player\"");
                if (!body || body->isKinematic() || body->bodyType == BodyType::Static)
                    problems.push_back(where + ": the body needs a dynamic RigidBody");
                if (!o.get<CircleCollider>()) problems.push_back(where + ": the body needs a CircleCollider");
            }
            if (o.tag() == "fondoEntrada") ++fondos;
            // A loader of another world's music does not count, so a level copied between worlds
            // without changing its loader is reported below.
            if (auto* m = o.get<JugandoCargarMusica>(); m && m->musicaJugando.name == worldMusic) ++musicLoaders;
            if (auto* g = o.get<Ganar>()) {
                ++goals;
                if (!hasVisual(g->estrella1) || !hasVisual(g->estrella2) || !hasVisual(g->estrella3))
                    problems.push_back(where + ": Ganar needs estrella1 to estrella3, each with an image");
                if (!g->menuGanador || !g->menuGanador->get<AudioSource>())
                    problems.push_back(where + ": Ganar needs menuGanador with an AudioSource");
            }
            if (auto* s = o.get<ControlGanal>()) {
                ++ships;
                if (!o.get<Animator>()) problems.push_back(where + ": the ship needs an Animator");
                if (!o.findChild("ParticleFuego")) problems.push_back(where + ": the ship needs a child ParticleFuego");
                if (!s->player || !s->player->get<RigidBody>())
                    problems.push_back(where + ": ControlGanal needs player with a RigidBody");
                // It first slides to direction.x - 1 when it stands beyond it, seen from its side of
                // the middle, and slides by direction.x * speedH: the other way it slides for ever.
                const float x = o.position().x;
                // For a ship at x = 2 with direction.x = 2.5 the slide ends at 1.5; 2.5 - 2 is
                // under 1, so it slides and direction.x * speedH must be positive. With
                // direction.x = 4 the ship already stands short of 3, does not slide, and speedH
                // is left unjudged.
                const bool slides = x >= 0 ? s->direction.x - x < 1 : s->direction.x - x > 1;
                // Written as "not above zero" so that a zero speed or direction is reported along
                // with a wrong sign. The vertical product is judged whether or not the ship
                // slides.
                if ((slides && !(s->direction.x * s->speedH > 0)) || !(s->direction.y * s->speedY > 0))
                    problems.push_back(where + ": the ship never takes off (direction, speedH, speedY)");
            }
            for (auto* e : o.getAll<EstrellaManejador>()) {
                // Counts components, not objects, so two on one object are two stars.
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
            if (auto* m = o.get<ItemMalo>()) {
                if (m->Esplocion.empty()) problems.push_back(where + ": ItemMalo needs Esplocion");
                usedByHazard(where, m->Esplocion);
                usedByHazard(where, m->FondoPerder);
            }
            if (auto* f = o.get<ItemPlano>()) usedByHazard(where, f->FondoPerder);
        });
    }
    if (!loseZone) problems.push_back("needs a lose zone (Perder) that catches the body leaving the view");
    // Judged once every lose zone is known. A level with no lose zone gets the message above and
    // also one here for each template its hazards use.
    for (const auto& [where, name] : hazardTemplates)
        if (!silencedByLoseZone.count(name))
            problems.push_back(where + ": " + name + " needs a lose zone (Perder) with it, or it sounds with sound off");
    if (players != 1) problems.push_back("needs exactly one object named Player, has " + std::to_string(players));
    if (goals != 1) problems.push_back("needs exactly one goal (Ganar), has " + std::to_string(goals));
    if (ships < 1) problems.push_back("needs a ship (ControlGanal)");
    if (starCount > 3) problems.push_back("has " + std::to_string(starCount) + " stars, at most 3");
    if (fondos < 1) problems.push_back("needs an object tagged fondoEntrada");
    // The pause and replay buttons look the level music up by name.
    if (musicLoaders < 1)
        problems.push_back("needs its world's level music (JugandoCargarMusica with " + worldMusic + ", as in " + background + ")");
    for (const char* name : {"Pause", "PanelEntradaSalida", "SonidoButton"})
        if (!engine.find(name)) problems.push_back(std::string("needs a shown object named ") + name);
    // A missing panel has just been reported by the loop above, so this speaks up only for one
    // that exists without its Animator.
    if (auto* panel = engine.find("PanelEntradaSalida"); panel && !panel->get<Animator>())
        problems.push_back("PanelEntradaSalida needs an Animator");
    if (Camera* camera = engine.mainCamera(); !camera) {
        problems.push_back("needs a camera");
    } else if (auto* fit = camera->object().get<Resolucion>(); !fit || !(fit->targetAspect > 0)) {
        problems.push_back(camera->object().path() +
                           ": the camera needs Resolucion with the level's targetAspect, or a narrow screen cuts the level");
    }
    return problems;
}

// An empty list gives an empty string, which LevelResult::passed() reads as success; that is why
// checkLevel can assign the joined failures without a test.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (auto& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}


}  // namespace

std::string LevelResult::line() const {
    if (!passed()) return scene + " FAILED: " + failure;
    std::string out = scene + " won stars=" + std::to_string(stars) + " time=" + secondsText(seconds);
    // A window that was not measured stays at -1 and is left out, so that it cannot be read as a
    // window of no width.
    if (windowFrames >= 0) out += " window=" + std::to_string(windowFrames) + "f/" + std::to_string(windowPixels) + "px";
    out += " characters=" + std::to_string(characters) + "/" + std::to_string(charactersTried);
    if (probe) out += " " + probe->text();
    return out;
}

std::string LevelResult::report() const {
    std::string out = line() + "\n";
    // A few dead ends say where to look; `quillfen-level probe` lists them all.
    constexpr size_t kShown = 3;
    if (probe) {
        for (size_t i = 0; i < probe->deadEnds.size() && i < kShown; ++i)
            out += scene + " dead end: " + probe->deadEnds[i].text() + "\n";
        // With 5 dead ends, three are printed in full and this line says "2 more".
        if (probe->deadEnds.size() > kShown)
            out += scene + " dead end: " + std::to_string(probe->deadEnds.size() - kShown) + " more\n";
    }
    for (const auto& n : notes) out += scene + " note: " + n + "\n";
    return out;
}

std::string WorldRamp::line(char world) const {
    std::ostringstream o;
    o << std::fixed << std::setprecision(2) << "world " << world << ": rank correlation of random rate with level "
      << correlation;
    for (const auto& p : problems) o << "; " << p;
    return o.str();
}

WorldRamp worldRamp(char world, const std::map<int, int>& rates) {
    WorldRamp r;
    std::vector<double> levels, percents;
    // The map is ordered by level number, so both lists stay in step: entry i of each belongs to
    // the same level.
    for (auto [number, percent] : rates) levels.push_back(number), percents.push_back(percent);
    r.correlation = rankCorrelation(levels, percents);
    // True when every level of the range, both ends included, has a rate. Each rule asks for the
    // levels it rests on, so a partial run is not blamed for levels nobody played.
    const auto has = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            if (!rates.count(n)) return false;
        return true;
    };
    // The correlation is worked out and printed for whatever levels were given, but judged only
    // when the whole world is there.
    if (has(1, LevelName::kLevelsPerWorld) && r.correlation > kMostRampCorrelation) {
        std::ostringstream o;
        o << "the rate does not fall enough as the world goes on (above " << kMostRampCorrelation << ")";
        r.problems.push_back(o.str());
    }
    if (world == 'A' && has(1, 3))
        for (int n = 1; n <= 3; ++n)
            if (rates.at(n) < kLeastOpeningRate)
                r.problems.push_back(std::string(1, world) + std::to_string(n) + " is won by " + std::to_string(rates.at(n)) +
                                     "% of random players, under " + std::to_string(kLeastOpeningRate) + "%");
    if (has(1, 10)) {
        std::vector<int> early;
        for (int n = 1; n <= 10; ++n) early.push_back(rates.at(n));
        std::sort(early.begin(), early.end());
        // Ten sorted values have no middle one, so the fifth and sixth are averaged. Rates of 40,
        // 45, 50, 55, 58, 60, 66, 70, 75 and 80 give (58 + 60) / 2 = 59: a late level won by 60%
        // is reported, one won by 59% is not.
        const double median = (early[4] + early[5]) / 2.0;
        // The same last tier that kLastTierFirst opens. These levels are looked up one by one, so
        // a missing one is skipped and the others are still judged.
        for (int n = 21; n <= LevelName::kLevelsPerWorld; ++n)
            if (rates.count(n) && rates.at(n) > median) {
                std::ostringstream o;
                o << world << n << " (" << rates.at(n) << "%) is easier than the median of " << world << "1 to " << world
                  << "10 (" << median << "%)";
                r.problems.push_back(o.str());
            }
    }
    return r;
}

std::vector<std::string> levelScenes(const std::string& assetDir) {
    std::vector<LevelName> found;
    std::error_code ec;
    // With the error code, a scenes folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(fs::path(assetDir) / "scenes", ec)) {
        if (entry.path().extension() != ".json") continue;
        if (auto level = LevelName::parse(entry.path().stem().string())) found.push_back(*level);
    }
    // A folder is listed in no promised order, and sorting the names as text would put A10 before
    // A2, so the parsed number decides within a world.
    std::sort(found.begin(), found.end(), [](const LevelName& a, const LevelName& b) {
        return a.letra != b.letra ? a.letra < b.letra : a.numero < b.numero;
    });
    std::vector<std::string> names;
    for (auto& l : found) names.push_back(l.letra + std::to_string(l.numero));
    return names;
}

std::vector<int> scriptActions(const InputScript& script) {
    using Kind = InputEvent::Kind;
    std::vector<int> actions;
    // One counter serves pointer, touches, back and taps, so numbers are unique over the whole
    // script and follow the order in which actions start. Pointer down, touch begin, pointer up,
    // touch end, back gives 0, 1, 0, 1, 2.
    int count = 0;
    int pointer = -1;                  // the open pointer press
    std::map<int, int> fingers;        // open touches by finger
    for (const auto& [frame, e] : script.events) {
        int a = -1;
        switch (e.kind) {
        case Kind::PointerDown: a = pointer = count++; break;
        case Kind::PointerMove: a = pointer; break;
        // The release still belongs to the press. Closing it afterwards makes later moves, up to
        // the next press, events of no action.
        case Kind::PointerUp: a = pointer, pointer = -1; break;
        case Kind::TouchBegin: a = fingers[e.finger] = count++; break;
        case Kind::TouchMove:
        case Kind::TouchEnd:
        case Kind::TouchCancel: {
            auto f = fingers.find(e.finger);
            if (f != fingers.end()) a = f->second;
            // The finger is forgotten once its number has been read, so the next touch by the same
            // finger starts a new action. A move or end of a finger that never began keeps -1.
            if (f != fingers.end() && e.kind != Kind::TouchMove) fingers.erase(f);
            break;
        }
        case Kind::Back:
        case Kind::Tap: a = count++; break;
        case Kind::Suspend: break;
        }
        // Pushed for every event, even those of no action: moved and measureWindow walk this list
        // beside the events by position, and one entry missing would shift all that follow.
        actions.push_back(a);
    }
    return actions;
}

namespace {

// The level's first frame on each screen shape (the screen fit and the lose zones take the view's
// measure), then a look past the view's edges.
std::vector<std::string> outOfViewProblems(const std::string& assetDir, const std::string& scene,
                                           const std::string& dataDir, std::vector<std::string>& notes) {
    std::vector<std::string> problems;
    for (const auto& screen : kScreens) {
        InputScript still;
        still.screenWidth = screen.width;
        still.screenHeight = screen.height;
        // Character 1, for one frame. Such a play normally ends as not won, so its result is
        // ignored; what counts is the finished hook, which runs while the engine still holds the
        // scene.
        PlayRequest q{assetDir, scene, dataDir, 1, 1};
        q.finished = [&](Engine& engine) {
            if (auto p = uncaughtOutOfView(engine)) {
                std::ostringstream o;
                o << std::fixed << std::setprecision(1) << "on a " << screen.name << " screen a body leaving the view at ("
                  << p->x << ", " << p->y << ") meets no lose zone (Perder)";
                problems.push_back(o.str());
            }
            // Pieces out of view are noted for these two shapes alone, while the lose zones are
            // tested on all four.
            if (std::string(screen.name) == "16:9" || std::string(screen.name) == "4:3")
                for (auto& n : piecesOutOfView(engine, screen.name)) notes.push_back(n);
        };
        play(q, still);
    }
    return problems;
}

std::optional<InputScript> readScript(const fs::path& file, std::string& error) {
    bool missing = false;
    auto script = readInputScript(file.string(), &error, &missing);
    // Tells a missing solution, which is still to be recorded, from one that exists and cannot be
    // read; the latter keeps the reader's own message.
    if (!script) error = missing ? "no solution (" + file.string() + ")" : file.filename().string() + ": " + error;
    return script;
}

long lastFrame(const InputScript& script) {
    return script.events.empty() ? 0 : static_cast<long>(script.events.rbegin()->first);
}

long frameLimit(const InputScript& script) {
    // The time is reckoned in seconds and then turned into frames. A last event at 15 s allows 35
    // s of play.
    return std::lround(std::max(kMinimumRun, lastFrame(script) * kFixedFrame + kSlack) / kFixedFrame);
}

// The script with one action moved by `frames` and by (dx, dy) pixels of its screen; nothing when
// the move puts an event before the first frame.
std::optional<InputScript> moved(const InputScript& script, const std::vector<int>& actions, int action,
                                 long frames, float dx, float dy) {
    InputScript out;
    out.screenWidth = script.screenWidth;
    out.screenHeight = script.screenHeight;
    size_t i = 0;
    // Each event is copied so that its position can be changed without touching the script, which
    // is used again for the next shift.
    for (auto [frame, e] : script.events) {
        long f = static_cast<long>(frame);
        // The index must advance for every event, whether it matches or not, to stay in step with
        // the action list. All events of the action get the same shift, so a press keeps its
        // length and a drag its shape.
        if (actions[i++] == action) {
            f += frames;
            if (f < 1) return std::nullopt;
            if (hasPosition(e.kind)) e.position = e.position + Vec2{dx, dy};
        }
        out.events.emplace(static_cast<uint64_t>(f), e);
    }
    return out;
}

// Starts at the caps because measuring can only narrow it: a search that meets no failing shift
// leaves the cap in place.
struct Window {
    int frames = LevelResult::kFrameCap, pixels = LevelResult::kPixelCap;
};

// The window of one solution for one character (see the header), each search stopping at `cap`.
Window measureWindow(const PlayRequest& base, const InputScript& script, int starCount, long wonAt, Window cap) {
    const std::vector<int> actions = scriptActions(script);
    // Actions are numbered from 0 without gaps, so the highest number plus one is their count. A
    // script with no events, or whose events all have -1, gives 0, and the window comes back as it
    // was passed in.
    const int count = actions.empty() ? 0 : *std::max_element(actions.begin(), actions.end()) + 1;
    std::vector<bool> positioned(static_cast<size_t>(count));
    size_t i = 0;
    for (const auto& [frame, e] : script.events)
        if (const int a = actions[i++]; a >= 0 && hasPosition(e.kind)) positioned[static_cast<size_t>(a)] = true;
    // Built from the plain fields instead of copied, so that the hooks of the base request stay
    // behind: a moved replay must not validate the scene again or add its notes twice.
    PlayRequest q{base.assetDir, base.scene, base.dataDir, base.character};
    // Leaves room for the latest shift tried, kFrameCap frames, on top of the win or the last
    // event, whichever is later. The limit also ends a replay that neither wins nor loses.
    q.limit = std::max(wonAt, lastFrame(script)) + LevelResult::kFrameCap + std::lround(kReplaySlack / kFixedFrame);
    auto wins = [&](int action, long frames, float dx, float dy) {
        auto changed = moved(script, actions, action, frames, dx, dy);
        if (!changed) return false;
        const Play p = play(q, std::move(*changed));
        return p.won() && p.stars >= starCount;
    };
    // Pixels at 1280x720 in the script's own pixels.
    const float scale = std::min(script.screenWidth / 1280.0f, script.screenHeight / 720.0f);
    // Narrowed by each action in turn. Once one action holds for 9 frames only, no later one is
    // tried past 9, which saves replays that could not change the smallest figure.
    Window w = cap;
    for (int a = 0; a < count; ++a) {
        // Ends as the first shift that fails in either direction, or one past the bound, so k - 1
        // is the widest that held. Wins up to 9 frames both ways and a miss at 10 give 9.
        int k = 1;
        while (k <= w.frames && wins(a, -k, 0, 0) && wins(a, k, 0, 0)) ++k;
        w.frames = std::min(w.frames, k - 1);
        if (!positioned[static_cast<size_t>(a)]) continue;
        int d = LevelResult::kPixelStep;
        for (; d <= w.pixels; d += LevelResult::kPixelStep) {
            // d is counted at 1280x720. For a script recorded at 1920x1080 the scale is 1.5, so a
            // step of 12 moves the positions by 18 of its pixels.
            const float s = d * scale;
            if (!wins(a, 0, -s, 0) || !wins(a, 0, s, 0) || !wins(a, 0, 0, -s) || !wins(a, 0, 0, s)) break;
        }
        // Steps back to the last distance that held in all four directions: a miss at 14 gives 12.
        // Without a miss, d stands one step past the bound and this gives the bound itself.
        w.pixels = std::min(w.pixels, d - LevelResult::kPixelStep);
    }
    return w;
}

}  // namespace

LevelResult checkLevel(const std::string& assetDir, const std::string& scene, const std::string& dataDir,
                       const CheckOptions& options) {
    LevelResult r;
    r.scene = scene;
    const auto level = LevelName::parse(scene);
    if (!level) {
        r.failure = "not a level name (a world letter A, B or C and 1 to 25)";
        return r;
    }
    std::string error;
    const fs::path solutions = fs::path(assetDir) / "solutions";
    // The level's own solution is required even when characters have theirs; without it no replay
    // is made.
    const auto main = readScript(solutions / (scene + ".json"), error);
    if (!main) {
        r.failure = error;
        return r;
    }

    // Run before the replays because the first character's hook puts these findings together with
    // those of validate.
    const auto outOfView = outOfViewProblems(assetDir, scene, dataDir, r.notes);
    std::optional<ActionEffects> effects;
    bool mainNearHudSeen = false;
    std::vector<std::string> failures;
    int starCount = 0;
    Window window;
    const int first = options.character ? options.character : 1;
    const int last = options.character ? options.character : Players::kCharacters;
    for (int character = first; character <= last; ++character) {
        // A character's own solution, or the level's.
        const fs::path own = solutions / (scene + ".c" + std::to_string(character) + ".json");
        std::optional<InputScript> script = main;
        // A character's solution that exists but cannot be read does not fall back to the level's.
        // It fails that character, who still counts as tried, and the others go on.
        if (fs::exists(own) && !(script = readScript(own, error))) {
            failures.push_back("character " + std::to_string(character) + ": " + error);
            ++r.charactersTried;
            continue;
        }
        PlayRequest q{assetDir, scene, dataDir, character, frameLimit(*script)};
        const bool firstPlay = character == first;
        const bool ownScript = fs::exists(own);
        const std::string whose = ownScript ? "character " + std::to_string(character) + "'s solution: " : "the solution: ";
        q.loaded = [&](Engine& engine) {
            if (firstPlay) {
                // The scene is validated once.
                auto problems = validate(engine, *level, starCount);
                problems.insert(problems.end(), outOfView.begin(), outOfView.end());
                if (!problems.empty()) failures.push_back(join(problems));
                for (auto& n : colourCodeProblems(engine)) r.notes.push_back(n);
            }
            // The level's solution is shared by several characters, so its notes are taken the
            // first time it is used; a character's own solution is looked at in its own play and
            // leaves the flag alone.
            if (ownScript || !std::exchange(mainNearHudSeen, true))
                for (auto& n : actionsNearHud(engine, *script)) r.notes.push_back(whose + n);
        };
        if (firstPlay && level->numero >= kLastTierFirst) {
            effects.emplace(*script);
            // The stop hook serves here as a look at each frame. It returns false so that the play
            // runs on to its win.
            q.stop = [&](Engine& engine, long frame) {
                effects->watch(engine, frame);
                return false;
            };
        }
        ++r.charactersTried;
        const Play p = play(q, *script);
        // A broken scene says nothing of its characters.
        if (firstPlay && p.sceneError) failures.push_back(p.failure);
        // Stops at a scene that failed to load or validate, since each further character would
        // meet the same problems. A first character who merely loses has added nothing yet, so the
        // others are still tried.
        if (firstPlay && !failures.empty()) break;
        const std::string who = options.character || character > 1 ? "character " + std::to_string(character) + ": " : "";
        if (!p.won()) {
            failures.push_back(who + p.failure);
            continue;
        }
        // Time and stars shown for the level are those of the first character played; later wins
        // change only the count and the window.
        if (firstPlay) r.seconds = p.wonAt * kFixedFrame, r.won = true, r.stars = p.stars;
        if (p.stars < starCount) {
            failures.push_back(who + "won with " + std::to_string(p.stars) + " of " + std::to_string(starCount) + " stars");
            continue;
        }
        ++r.characters;
        // The window found so far is passed in as the cap, so the result is the smallest over the
        // characters.
        if (options.window) window = measureWindow(q, *script, starCount, p.wonAt, window);
    }
    // Given out only when every character tried has won with all the stars, as a window over some
    // of them would look wider than the level's. A window of exactly 4f/12px passes; 3f/12px
    // fails.
    if (options.window && r.characters == r.charactersTried) {
        r.windowFrames = window.frames;
        r.windowPixels = window.pixels;
        if (window.frames < LevelResult::kMinFrames || window.pixels < LevelResult::kMinPixels)
            failures.push_back("window " + std::to_string(window.frames) + "f/" + std::to_string(window.pixels) + "px, under " +
                               std::to_string(LevelResult::kMinFrames) + "f/" + std::to_string(LevelResult::kMinPixels) + "px");
    }
    if (failures.empty()) {
        const Play idle = play({assetDir, scene, dataDir, first, std::lround(kIdleSeconds / kFixedFrame)}, {});
        // Asks whether the body reached the goal, whatever came of the save: a level that plays
        // itself is worth a note either way.
        if (idle.wonAt >= 0) r.notes.push_back("won with no input");
        else if (idle.stars > 0)
            r.notes.push_back("takes " + std::to_string(idle.stars) + " star" + (idle.stars > 1 ? "s" : "") + " in " +
                              std::to_string(int(kIdleSeconds)) + " s with no input");
    }
    if (effects && (effects->actions() < 2 || effects->kinds() < 2))
        r.notes.push_back("the solution takes " + std::to_string(effects->actions()) + " action(s) of " +
                          std::to_string(effects->kinds()) + " kind(s); levels " + std::to_string(kLastTierFirst) +
                          " to 25 need two of two kinds");
    // Random players come last and only for a level without failures, whose rate would otherwise
    // say little.
    if (options.probe && failures.empty()) {
        ProbeOptions probing;
        probing.character = options.character;
        r.probe = probeLevel(assetDir, scene, dataDir, probing);
        if (!r.probe->error.empty()) failures.push_back("random players: " + r.probe->error);
        if (options.enforce)
            for (const auto& d : r.probe->deadEnds) failures.push_back("dead end: " + d.text());
    }
    // Comes after the idle run and the probe, which are skipped on any failure: a broken rule
    // found earlier, still a mere note then, does not keep them from running. Clearing the notes
    // keeps report() from printing the same text twice.
    if (options.enforce) failures.insert(failures.end(), r.notes.begin(), r.notes.end()), r.notes.clear();
    std::error_code ec;
    // The error code is ignored, so a folder that cannot be removed does not fail the level.
    fs::remove_all(dataDir, ec);
    r.failure = join(failures);
    return r;
}

}  // namespace qf

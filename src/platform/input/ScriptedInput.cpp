/*
 * Converts between JSON text and an InputScript, and plays a script back frame by frame. Parsing
 * checks each field it uses before storing the event under its frame number, and the first problem
 * refuses the whole script with a message. Writing walks the same map and emits the fields that
 * parsing reads. Both directions take the event names from one table, and playback looks up the
 * events of the frame asked for.
 */
#include "platform/input/ScriptedInput.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"

namespace qf {

namespace {
constexpr double kMaxScreenCoordinate = 1e6;
constexpr int64_t kMaxFinger = 31;  // -1 means no finger to the input
constexpr int64_t kMaxScreenSide = 16384;

struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
// Serves both lookups below, so a kind needs its row here to be written and read back.
constexpr KindName kKinds[] = {
    {InputEvent::Kind::PointerDown, "pointer_down"}, {InputEvent::Kind::PointerMove, "pointer_move"},
    {InputEvent::Kind::PointerUp, "pointer_up"},     {InputEvent::Kind::TouchBegin, "touch_begin"},
    {InputEvent::Kind::TouchMove, "touch_move"},     {InputEvent::Kind::TouchEnd, "touch_end"},
    {InputEvent::Kind::TouchCancel, "touch_cancel"}, {InputEvent::Kind::Back, "back"},
    {InputEvent::Kind::Tap, "tap"},           {InputEvent::Kind::Suspend, "suspend"},
};
}  // namespace

// A kind without a row gives "?", which kindFromName refuses.
const char* kindName(InputEvent::Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

// Leaves `out` untouched when the name is unknown.
bool kindFromName(const std::string& name, InputEvent::Kind& out) {
    for (const auto& k : kKinds)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

// `error` may be null, and is written only on failure.
std::optional<InputScript> parseInputScript(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = why;
        return std::nullopt;
    };
    // A script is three levels deep; the limit keeps a hostile one from costing more than its size.
    constexpr int kMaxDepth = 64;
    // Not derived from a nlohmann exception, so it reaches its own handler and gets its own
    // message.
    struct TooDeep {};
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText(text), [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        return fail("nested too deep (more than " + std::to_string(kMaxDepth) + " levels of lists and objects)");
    } catch (const nlohmann::json::out_of_range& e) {
        // nlohmann reports a number past the double range as "number overflow parsing 'TOKEN'".
        const std::string what = e.what();
        // Keeps the text from the first quote on: "... parsing '1e999'" becomes "number too large:
        // '1e999'".
        const size_t quote = what.find('\'');
        return fail("number too large" + (quote == std::string::npos ? "" : ": " + what.substr(quote)));
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) return fail("not a JSON object");
    InputScript script;
    if (doc.contains("screen")) {
        const auto& s = doc["screen"];
        auto pixels = [](const nlohmann::json& v) {
            // An unsigned value past the int64_t range turns negative in get, so the lower bound
            // refuses it.
            return v.is_number_integer() && v.get<int64_t>() > 0 && v.get<int64_t>() <= kMaxScreenSide;
        };
        if (!s.is_array() || s.size() != 2 || !pixels(s[0]) || !pixels(s[1]))
            return fail("\"screen\" must be [width, height] in pixels, up to " + std::to_string(kMaxScreenSide));
        script.screenWidth = s[0].get<int>();
        script.screenHeight = s[1].get<int>();
    }
    // Unlike "screen", the list is required, though it may be empty.
    if (!doc.contains("events") || !doc["events"].is_array()) return fail("\"events\" must be an array");
    size_t index = 0;
    for (const auto& ev : doc["events"]) {
        // Messages count events from 0, in file order.
        const std::string at = "event " + std::to_string(index++);
        if (!ev.is_object()) return fail(at + ": not an object");
        // The parser stores whole numbers without a minus sign as unsigned, so -1 and 10.0 both
        // fail here.
        if (!ev.contains("frame") || !ev["frame"].is_number_unsigned() || ev["frame"].get<uint64_t>() == 0)
            return fail(at + ": \"frame\" must be a frame number from 1");
        InputEvent e;
        // The last test also fills e.kind, which the branches below depend on.
        if (!ev.contains("type") || !ev["type"].is_string() || !kindFromName(ev["type"], e.kind))
            return fail(at + ": unknown \"type\"");
        using K = InputEvent::Kind;
        if (e.kind == K::Tap) {
            if (!ev.contains("target") || !ev["target"].is_string()) return fail(at + ": tap needs \"target\"");
            e.target = ev["target"];
        } else if (hasPosition(e.kind)) {
            if (!ev.contains("x") || !ev["x"].is_number() || !ev.contains("y") || !ev["y"].is_number())
                return fail(at + ": needs numbers \"x\" and \"y\"");
            const double x = ev["x"].get<double>(), y = ev["y"].get<double>();
            // Checked before narrowing to float, which near 1e6 still resolves 1/16 pixel. The
            // negated form refuses NaN as well.
            if (!(std::fabs(x) <= kMaxScreenCoordinate && std::fabs(y) <= kMaxScreenCoordinate))
                return fail(at + ": \"x\" and \"y\" must be pixels within 1e6 of 0");
            e.position = {static_cast<float>(x), static_cast<float>(y)};
            if (ev.contains("finger")) {
                if (!ev["finger"].is_number_integer() || ev["finger"].get<int64_t>() < 0 ||
                    ev["finger"].get<int64_t>() > kMaxFinger)
                    return fail(at + ": \"finger\" must be a whole number from 0 to " + std::to_string(kMaxFinger));
                e.finger = ev["finger"].get<int>();
            }
        }
        // A multimap puts equal keys in insertion order, so events of one frame keep their order
        // in the file, while the frames themselves may be listed in any order.
        script.events.emplace(ev["frame"].get<uint64_t>(), std::move(e));
    }
    return script;
}

std::string writeInputScript(const InputScript& script) {
    // The ordered type keeps "frame" and "type" first in each event instead of sorting the keys.
    nlohmann::ordered_json doc;
    doc["screen"] = {script.screenWidth, script.screenHeight};
    doc["events"] = nlohmann::json::array();
    for (const auto& [frame, e] : script.events) {
        nlohmann::ordered_json ev;
        ev["frame"] = frame;
        ev["type"] = kindName(e.kind);
        using K = InputEvent::Kind;
        if (e.kind == K::Tap) {
            ev["target"] = e.target;
        } else if (hasPosition(e.kind)) {
            ev["x"] = e.position.x;
            ev["y"] = e.position.y;
            // The range test relies on the touch kinds standing together in the enum, from
            // TouchBegin to TouchCancel.
            if (e.kind >= K::TouchBegin && e.kind <= K::TouchCancel) ev["finger"] = e.finger;
        }
        doc["events"].push_back(ev);
    }
    // dump throws when a target is not valid UTF-8.
    return doc.dump(1) + "\n";
}

// Copies rather than removes, so polling a frame again repeats its events. Events of a frame that
// is never polled are not delivered later.
void ScriptedInput::poll(uint64_t frame, std::vector<InputEvent>& out) {
    auto [first, last] = script_.events.equal_range(frame);
    for (auto it = first; it != last; ++it) out.push_back(it->second);
}

}  // namespace qf

#include "platform/input/ScriptedInput.h"

#include <nlohmann/json.hpp>

namespace qf {

namespace {
struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
constexpr KindName kKinds[] = {
    {InputEvent::Kind::PointerDown, "pointer_down"}, {InputEvent::Kind::PointerMove, "pointer_move"},
    {InputEvent::Kind::PointerUp, "pointer_up"},     {InputEvent::Kind::TouchBegin, "touch_begin"},
    {InputEvent::Kind::TouchMove, "touch_move"},     {InputEvent::Kind::TouchEnd, "touch_end"},
    {InputEvent::Kind::TouchCancel, "touch_cancel"}, {InputEvent::Kind::Back, "back"},
    {InputEvent::Kind::Tap, "tap"},           {InputEvent::Kind::Suspend, "suspend"},
};
}  // namespace

const char* kindName(InputEvent::Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

bool kindFromName(const std::string& name, InputEvent::Kind& out) {
    for (const auto& k : kKinds)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

std::optional<InputScript> parseInputScript(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = why;
        return std::nullopt;
    };
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    InputScript script;
    if (doc.contains("screen")) {
        const auto& s = doc["screen"];
        if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
            s[0].get<int>() <= 0 || s[1].get<int>() <= 0)
            return fail("\"screen\" must be [width, height] in pixels");
        script.screenWidth = s[0];
        script.screenHeight = s[1];
    }
    if (!doc.contains("events") || !doc["events"].is_array()) return fail("\"events\" must be an array");
    size_t index = 0;
    for (const auto& ev : doc["events"]) {
        const std::string at = "event " + std::to_string(index++);
        if (!ev.is_object()) return fail(at + ": not an object");
        if (!ev.contains("frame") || !ev["frame"].is_number_unsigned() || ev["frame"].get<uint64_t>() == 0)
            return fail(at + ": \"frame\" must be a frame number from 1");
        InputEvent e;
        if (!ev.contains("type") || !ev["type"].is_string() || !kindFromName(ev["type"], e.kind))
            return fail(at + ": unknown \"type\"");
        using K = InputEvent::Kind;
        if (e.kind == K::Tap) {
            if (!ev.contains("target") || !ev["target"].is_string()) return fail(at + ": tap needs \"target\"");
            e.target = ev["target"];
        } else if (hasPosition(e.kind)) {
            if (!ev.contains("x") || !ev["x"].is_number() || !ev.contains("y") || !ev["y"].is_number())
                return fail(at + ": needs numbers \"x\" and \"y\"");
            e.position = {ev["x"].get<float>(), ev["y"].get<float>()};
            if (ev.contains("finger")) {
                if (!ev["finger"].is_number_integer()) return fail(at + ": \"finger\" must be an integer");
                e.finger = ev["finger"];
            }
        }
        script.events.emplace(ev["frame"].get<uint64_t>(), std::move(e));
    }
    return script;
}

std::string writeInputScript(const InputScript& script) {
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
            if (e.kind >= K::TouchBegin && e.kind <= K::TouchCancel) ev["finger"] = e.finger;
        }
        doc["events"].push_back(ev);
    }
    return doc.dump(1) + "\n";
}

void ScriptedInput::poll(uint64_t frame, std::vector<InputEvent>& out) {
    auto [first, last] = script_.events.equal_range(frame);
    for (auto it = first; it != last; ++it) out.push_back(it->second);
}

}  // namespace qf

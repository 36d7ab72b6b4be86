/*
 * Reduces trace text and zone hooks to plain strings in order of occurrence, so tests can compare
 * whole sequences.
 */
#include "EngineFixture.h"

#include <regex>
#include <sstream>

#include "platform/physics/Collider.h"

namespace qf::test {

std::vector<std::string> soundsPlayed(const std::string& traceText) {
    std::vector<std::string> out;
    // Needs "object" directly after "clip"; a line with other key order or spacing is skipped
    // silently.
    static const std::regex event(R"re("event":"sound_played".*"clip":"([^"]*)","object":"([^"]*)")re");
    std::string line;
    for (std::istringstream lines(traceText); std::getline(lines, line);)
        if (std::smatch m; std::regex_search(line, m, event)) out.push_back(m[1].str() + "@" + m[2].str());
    return out;
}

// A label replaces only the recorder's own name; the other side is logged by its object's name.
void Recorder::onZoneEnter(Collider& other) { log().push_back(name() + ".zoneEnter:" + other.object().name()); }
void Recorder::onZoneStay(Collider& other) { log().push_back(name() + ".zoneStay:" + other.object().name()); }

}  // namespace qf::test

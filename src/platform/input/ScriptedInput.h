// A scripted input for headless runs and recordings: events at frame numbers.
//
//   {"screen": [1280, 720],
//    "events": [{"frame": 10, "type": "pointer_down", "x": 640, "y": 200},
//               {"frame": 11, "type": "pointer_move", "x": 650, "y": 260},
//               {"frame": 12, "type": "pointer_up", "x": 650, "y": 260},
//               {"frame": 20, "type": "touch_begin", "finger": 0, "x": 100, "y": 100},
//               {"frame": 30, "type": "back"},
//               {"frame": 40, "type": "tap", "target": "Canvas/Pause"},
//               {"frame": 50, "type": "suspend"}]}
//
// Types: pointer_down, pointer_move, pointer_up, touch_begin, touch_move, touch_end, touch_cancel,
// back, tap, suspend (the window lost the focus or the app went to the background). Positions are
// screen pixels (y down) of the screen size given; frames count from 1.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

namespace qf {

struct InputScript {
    int screenWidth = 1280;
    int screenHeight = 720;
    std::multimap<uint64_t, InputEvent> events;
};

// Parses a script; on error the message says where.
std::optional<InputScript> parseInputScript(const std::string& text, std::string* error);
std::string writeInputScript(const InputScript& script);

class ScriptedInput : public InputSource {
public:
    explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
    void poll(uint64_t frame, std::vector<InputEvent>& out) override;

private:
    InputScript script_;
};

}  // namespace qf

// The frame's time: the window's measured time is clamped to 0.25 s (a debugger stop, a dragged
// window), headless every frame is the fixed frame whatever it is told.
#include <gtest/gtest.h>

#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundBank.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace qf {
namespace {

TEST(FrameTime, TheWindowClampsItsFrameAndHeadlessIgnoresIt) {
    struct Case {
        bool headless;
        float real;
        float taken;
    };
    for (const Case& c : {Case{false, 1.0f, 0.25f}, Case{false, 0.26f, 0.25f}, Case{false, 0.1f, 0.1f},
                          Case{false, -0.5f, 0}, Case{true, 1.0f, kFixedFrame}, Case{true, 0.001f, kFixedFrame}}) {
        EngineOptions o;
        o.headless = c.headless;
        o.assetDir = QUILLFEN_SOURCE_DIR "/assets";
        EngineServices services = standardServices();
        services.audio = [](Engine&) {
            return std::make_unique<SilentAudio>(std::make_unique<SoundBank>([](const std::string&) { return std::nullopt; }));
        };
        Engine engine(o, services);
        engine.frame(c.real);
        EXPECT_FLOAT_EQ(engine.time().unscaledFrameTime(), c.taken) << c.headless << " " << c.real;
        EXPECT_DOUBLE_EQ(engine.time().now(), c.taken) << c.headless << " " << c.real;
    }
}

}  // namespace
}  // namespace qf

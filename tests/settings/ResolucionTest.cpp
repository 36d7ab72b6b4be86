// The camera fit: a screen narrower than the designed shape widens the view to the designed width;
// the designed shape, a wider screen and an unset shape leave it alone.
#include "EngineFixture.h"
#include "app/BehaviourList.h"
#include "platform/render/Camera.h"

namespace qf::test {
namespace {

// Loads a one-camera scene per table row, with a fresh engine and screen size each time, runs a
// frame and compares the camera's orthographic size with the expected one.
class ResolucionTest : public EngineTest {};

TEST_F(ResolucionTest, OrthographicSizeAfterStartByScreenShape) {
    struct Case {
        const char* what;
        int width, height;
        float targetAspect, expected;
    };
    // At 4:3 the screen has 0.75 of the designed aspect, so 5 grows to 5 / 0.75 = 6.67; at 9:16 it
    // grows to about 15.8.
    const Case cases[] = {
        {"16:9 design on a 4:3 screen", 1024, 768, 16.0f / 9, 5 / 0.75f},
        {"16:9 design on a portrait 9:16 screen", 720, 1280, 16.0f / 9, 5 * (16.0f / 9) / (9.0f / 16)},
        {"exactly the designed shape", 1280, 720, 16.0f / 9, 5},
        {"a wider screen", 1560, 720, 16.0f / 9, 5},
        {"targetAspect unset", 1024, 768, 0, 5},
        {"negative targetAspect", 1024, 768, -1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine_.reset();
        registerBehaviours(engine().types());
        engine().setScreenSize(c.width, c.height);
        load("Fit", R"({"objects": [{"name": "Main Camera",
            "components": [{"type": "Camera", "orthographicSize": 5}],
            "behaviours": [{"type": "Resolucion", "targetAspect": )" +
                        std::to_string(c.targetAspect) + "}]}]}");
        frames(1);
        const auto* camera = engine().findByPath("Main Camera")->get<Camera>();
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-3f);
        // 10 is the designed height, twice the size of 5: at 4:3 the half width is 6.67 * 4/3 =
        // 8.89, and 17.78 / 10 gives 16/9 again.
        if (c.expected != 5) {
            EXPECT_NEAR(camera->halfWidth() * 2 / 10, c.targetAspect, 1e-3f) << "the designed width shows";
        }
        // A fit that rescaled the current size on every frame would reach 8.89 here in the 4:3
        // row.
        frames(1);
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-3f) << "applied once";
    }
}

}  // namespace
}  // namespace qf::test

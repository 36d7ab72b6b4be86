// Animator: entry clip, triggers, bools, loops, show/hide, time scale 0, broken files.
#include "EngineFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/render/AnimationController.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/time/Time.h"

namespace qf::test {
namespace {

// Each test loads a scene whose Animator uses the JSON controller below, drives it through
// triggers, bools and stepped frames, and reads the result back from the fades, scale, position
// and active state of a three-level object tree. A frame is 1/60 s, so expected values come from
// the key times in this text: 30 frames into a one-second fade is half way. The same text is
// parsed directly near the end, so a change to a key, duration or rate here moves expectations in
// both kinds of test.
constexpr const char* kPanel = R"({
  "entry": "Entrada",
  "clips": {
    "Entrada": {"tracks": [{"type": "fade", "keys": [[0, 1], [1, 0]]}]},
    "Salida": {"tracks": [{"type": "fade", "keys": [[0, 0], [1, 1]]}]},
    "Abrir": {"tracks": [{"type": "move", "keys": [[0, [0, 0]], [0.5, [0, 100]]]},
                         {"type": "show", "target": "Inner/Star", "keys": [[0, false], [0.25, true]]}]},
    "Cerrar": {"tracks": [{"type": "scale", "keys": [[0, 1], [0.5, 0]]}]},
    "Pulse": {"loop": true, "duration": 1,
              "tracks": [{"type": "scale", "keys": [[0, 1], [0.5, [2, 3]], [1, 1]]},
                         {"type": "show", "keys": [[0, true], [0.5, false]]}]},
    "Lento": {"loop": true, "duration": 1.2, "rate": 15,
              "tracks": [{"type": "scale", "keys": [[0, 1], [0.6, 2], [1.2, 1]]}]}
  },
  "triggers": {"Salida": "Salida", "Latir": "Pulse", "Lento": "Lento"},
  "bools": {"Abierto": {"true": "Abrir", "false": "Cerrar"}}
})";

class RenderAnimatorTest : public EngineTest {
protected:
    // The base set-up comes first because assets_ belongs to the base fixture. The controller has
    // to be on disk before loadPanel loads a scene that names it.
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(assets_ / "animations");
        writeAsset("animations/Panel.json", kPanel);
    }
    // Builds Panel > Inner > Star with a different visual on each level, so that a fade can be
    // checked at every depth. Panel starts at (10, 20), not at the origin, which lets the tests
    // tell a move by offset from a move to an absolute place. The flag is spliced into the JSON as
    // the Animator's unscaledTime.
    void loadPanel(bool unscaled = false) {
        load("Anim", std::string(R"({"objects": [{"name": "Panel", "position": [10, 20],
            "components": [{"type": "UiImage"}, {"type": "Animator", "controller": "Panel", "unscaledTime": )") +
                         (unscaled ? "true" : "false") + R"(}],
            "children": [{"name": "Inner", "components": [{"type": "UiText", "text": "x"}],
                          "children": [{"name": "Star", "components": [{"type": "Sprite"}]}]}]}]})");
        panel = engine().find("Panel");
        anim = panel->get<Animator>();
        ASSERT_NE(anim, nullptr);
    }
    // These three read through the loaded scene, so loadPanel has to run first.
    float imageFade() const { return panel->get<UiImage>()->fade(); }
    float textFade() const { return engine_->findByPath("Panel/Inner")->get<UiText>()->fade(); }
    float starFade() const { return engine_->findByPath("Panel/Inner/Star")->get<Sprite>()->fade(); }

    // Both stay null until loadPanel fills them, and they point into the scene it loaded.
    SceneObject* panel = nullptr;
    Animator* anim = nullptr;
};

TEST_F(RenderAnimatorTest, EntryClipPlaysFromTheStartAndEnds) {
    loadPanel();
    EXPECT_EQ(anim->currentClip(), "Entrada");
    EXPECT_TRUE(anim->isPlaying());
    // No frame has run yet: the entry clip's key at time 0 is already applied by the load.
    EXPECT_FLOAT_EQ(imageFade(), 1);
    frames(30);
    EXPECT_NEAR(imageFade(), 0.5f, 1e-3);
    // A fade reaches the object's children and their children.
    EXPECT_NEAR(textFade(), 0.5f, 1e-3);
    EXPECT_NEAR(starFade(), 0.5f, 1e-3);
    // 61 frames in all, one past the clip's second, so the end is reached whatever the rounding of
    // the summed frame times. The finished clip keeps its name and holds its last key.
    frames(31);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentClip(), "Entrada");
    EXPECT_FLOAT_EQ(imageFade(), 0);
    // The colour the scene gave is left alone; the fade is a factor on its alpha.
    EXPECT_FLOAT_EQ(panel->get<UiImage>()->color.a, 1);
    EXPECT_FLOAT_EQ(panel->get<UiImage>()->drawColor().a, 0);
}

TEST_F(RenderAnimatorTest, TriggerStartsItsClipAtOnce) {
    loadPanel();
    frames(10);
    anim->setTrigger("Salida");
    EXPECT_EQ(anim->currentClip(), "Salida");
    // After 10 frames the entry clip had faded to about 0.83. The jump to 0 shows that the new
    // clip's first key is applied inside setTrigger, without blending and without waiting for a
    // frame.
    EXPECT_FLOAT_EQ(imageFade(), 0);
    frames(15);
    EXPECT_NEAR(imageFade(), 0.25f, 1e-3);
    anim->setTrigger("NoSuchTrigger");  // ignored
    EXPECT_EQ(anim->currentClip(), "Salida");
    // 75 frames since the trigger, 1.25 s, well past the end of the one-second clip.
    frames(60);
    EXPECT_FLOAT_EQ(imageFade(), 1);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(RenderAnimatorTest, BoolChangesPlayTheirClips) {
    loadPanel();
    SceneObject* star = engine().findByPath("Panel/Inner/Star");
    EXPECT_FALSE(anim->getBool("Abierto"));
    // A bool nobody has set reads as false, so setting it to false is not a change and "Cerrar"
    // must not start.
    anim->setBool("Abierto", false);  // no change: nothing happens
    EXPECT_EQ(anim->currentClip(), "Entrada");
    anim->setBool("Abierto", true);
    EXPECT_TRUE(anim->getBool("Abierto"));
    EXPECT_EQ(anim->currentClip(), "Abrir");
    EXPECT_FALSE(star->activeSelf());  // show key at 0 applied at once
    frames(16);                        // past 0.25 s
    EXPECT_TRUE(star->activeSelf());
    // 16 frames are 0.267 s of a 0.5 s move: 20 + 100 * 0.533 = 73.3.
    EXPECT_NEAR(panel->local().position.y, 20 + 100 * (16.0f / 60) / 0.5f, 1e-3);
    // Had this restarted the clip, the next 15 frames would bring it only half way. Going on, it
    // reaches 31 frames, 0.517 s, and has ended at 20 + 100 = 120.
    anim->setBool("Abierto", true);  // same value: the clip goes on
    frames(15);
    EXPECT_NEAR(panel->local().position.y, 120, 1e-3);
    EXPECT_NEAR(panel->local().position.x, 10, 1e-3);
    EXPECT_FALSE(anim->isPlaying());
    anim->setBool("Abierto", false);
    EXPECT_EQ(anim->currentClip(), "Cerrar");
    // 0.25 s of the 0.5 s scale from 1 to 0 gives 0.5. "Cerrar" has no move track, so the position
    // reached by "Abrir" has to stay.
    frames(15);
    EXPECT_NEAR(panel->local().scale.x, 0.5f, 1e-3);
    EXPECT_NEAR(panel->local().position.y, 120, 1e-3);  // moves are offsets from the clip's start
}

TEST_F(RenderAnimatorTest, LoopingClipKeepsPlayingAndShowToggleTheObjectsVisuals) {
    loadPanel();
    anim->setTrigger("Latir");
    frames(15);
    // A scale key may be one number for both axes or a pair. Half way from 1 to [2, 3] is 1.5
    // across and 2 up.
    EXPECT_NEAR(panel->local().scale.x, 1.5f, 1e-3);
    EXPECT_NEAR(panel->local().scale.y, 2.0f, 1e-3);
    EXPECT_TRUE(panel->get<UiImage>()->enabled());
    frames(16);  // past 0.5 s: hidden
    EXPECT_FALSE(panel->get<UiImage>()->enabled());
    EXPECT_TRUE(panel->activeSelf());  // the object itself stays active, its animator runs
    frames(30);  // past 1 s: looped, shown again
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(panel->get<UiImage>()->enabled());
    // 61 frames have run, so the second round is 1/60 s old. Scale x rises by 1 in half a second,
    // a slope of 2, which gives 1 + 2/60.
    EXPECT_NEAR(panel->local().scale.x, 1.0f + 1.0f / 60 * 2, 1e-2);
    frames(600);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->currentClip(), "Pulse");
}

TEST_F(RenderAnimatorTest, TimeScaleZeroStopsItUnlessItRunsOnRealTime) {
    loadPanel();
    frames(30);
    engine().time().setTimeScale(0);
    // A whole second of frames would finish the fade if the animator still counted them. It has to
    // stay at the half reached before the pause, and still count as playing.
    frames(60);
    EXPECT_NEAR(imageFade(), 0.5f, 1e-3);
    EXPECT_TRUE(anim->isPlaying());
    engine().time().setTimeScale(1);
    // The 30 frames before the pause and these 30 make up the full second, so the clip resumes
    // where it stopped and does not start over.
    frames(30);
    EXPECT_NEAR(imageFade(), 0.0f, 1e-3);
}

TEST_F(RenderAnimatorTest, UnscaledAnimatorRunsWhilePaused) {
    loadPanel(true);
    engine().time().setTimeScale(0);
    // Same half-way value as with normal time, though the time scale is 0 for every one of these
    // frames.
    frames(30);
    EXPECT_NEAR(imageFade(), 0.5f, 1e-3);
}

TEST_F(RenderAnimatorTest, ReactivationPlaysTheEntryClipAgainAndKeepsTriggersSetMeanwhile) {
    loadPanel();
    frames(70);
    EXPECT_FALSE(anim->isPlaying());
    panel->setActive(false);
    frames(5);
    // On an inactive object the trigger is only remembered: the current clip does not change yet.
    // On reactivation it wins over the entry clip, which would otherwise play again, and it does
    // so before any frame runs.
    anim->setTrigger("Salida");
    EXPECT_EQ(anim->currentClip(), "Entrada");
    panel->setActive(true);
    EXPECT_EQ(anim->currentClip(), "Salida");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(RenderAnimatorTest, MissingOrBrokenControllerIsReportedOnceAndDoesNothing) {
    // Well-formed JSON with a track type the parser does not know, so it is the content that is
    // refused, not the syntax.
    writeAsset("animations/Broken.json", R"({"clips": {"A": {"tracks": [{"type": "wobble", "keys": [[0, 1]]}]}}})");
    ::testing::internal::CaptureStderr();
    load("Anim", R"({"objects": [
        {"name": "M", "components": [{"type": "Sprite"}, {"type": "Animator", "controller": "Missing"}]},
        {"name": "B", "components": [{"type": "Animator", "controller": "Broken"}]}]})");
    SceneObject* m = engine().find("M");
    Animator* missing = m->get<Animator>();
    Animator* broken = engine().find("B")->get<Animator>();
    // Without a usable controller these calls start no clip, but the bool is still stored, as
    // getBool shows below.
    missing->setTrigger("Salida");
    missing->setBool("Abierto", true);
    broken->setTrigger("A");
    frames(10);
    // Switching the object off and on gives the animator a second chance to report the missing
    // file. The counts below require it to stay silent.
    m->setActive(false);
    m->setActive(true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing->currentClip(), "");
    EXPECT_FALSE(missing->isPlaying());
    EXPECT_TRUE(missing->getBool("Abierto"));
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_FLOAT_EQ(m->get<Sprite>()->fade(), 1);
    // Counts how often a text occurs in the captured errors. The search resumes one character
    // after each hit, so it ends when find returns npos.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t pos = err.find(what); pos != std::string::npos; pos = err.find(what, pos + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("animations/Missing.json"), 1u) << err;
    EXPECT_EQ(count("animations/Broken.json"), 1u) << err;
    EXPECT_NE(err.find("wobble"), std::string::npos) << err;
}

// Runs on the project's own assets, not on the fixture's temporary ones, so a bad controller file
// added there fails here with its path and the parser's message.
TEST(RenderAnimationControllerTest, EveryControllerInTheAssetsParses) {
    const std::filesystem::path dir = std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "animations";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        EXPECT_TRUE(AnimationController::parse(text, error)) << entry.path() << ": " << error;
        ++files;
    }
    // Without this, a folder holding no .json files would pass with nothing checked.
    EXPECT_GT(files, 0);
}

// A clip with a rate of 15 changes its object every fourth frame only, also after it has looped.
TEST_F(RenderAnimatorTest, ClipWithARateChangesOnlyOnItsSamples) {
    // At 60 frames a second a rate of 15 gives one sample every 4 frames. The loop of 1.2 s is 72
    // frames, or 18 whole samples, so the sample frames stay multiples of 4 after each wrap. 160
    // frames cover two wraps.
    loadPanel();
    anim->setTrigger("Lento");
    std::vector<int> changed;
    // Read after the trigger, so the value at time 0 is the baseline and not counted as a change.
    float last = panel->local().scale.x;
    for (int f = 1; f <= 160; ++f) {
        frames(1);
        if (panel->local().scale.x != last) changed.push_back(f);
        last = panel->local().scale.x;
    }
    ASSERT_FALSE(changed.empty());
    for (int f : changed) EXPECT_EQ(f % 4, 0) << "changed at frame " << f;
    // 160 frames hold 40 samples and at least 36 must show a change, so a clip that froze after
    // its first round would fail.
    EXPECT_GE(changed.size(), 160u / 4 - 4);
}

TEST(RenderAnimationControllerTest, ParsesAndRejectsWithAPlace) {
    std::string error;
    auto c = AnimationController::parse(kPanel, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->entry, "Entrada");
    // "Abrir" states no duration; it comes out as the time of its last key.
    EXPECT_FLOAT_EQ(c->clip("Abrir")->duration, 0.5f);
    EXPECT_TRUE(c->clip("Pulse")->loop);
    EXPECT_EQ(c->bools.at("Abierto").onFalse, "Cerrar");
    const AnimationTrack& move = c->clip("Abrir")->tracks[0];
    EXPECT_FLOAT_EQ(move.sample(0.25f).y, 50);
    // Far past the last key, a track holds that key's value: 100, not an extrapolated one.
    EXPECT_FLOAT_EQ(move.sample(9).y, 100);

    // A trigger may only name a clip that exists, and the error quotes the missing name.
    EXPECT_FALSE(AnimationController::parse(R"({"clips": {}, "triggers": {"T": "Nope"}})", error));
    EXPECT_NE(error.find("Nope"), std::string::npos) << error;
    // Key times may not go backwards. The error counts from 0, so the second key of the first
    // track is "track 0 key 1".
    EXPECT_FALSE(AnimationController::parse(R"({"clips": {"A": {"tracks": [{"type": "fade", "keys": [[1, 0], [0, 1]]}]}}})", error));
    EXPECT_NE(error.find("clip \"A\" track 0 key 1"), std::string::npos) << error;
    EXPECT_FALSE(AnimationController::parse(R"({"clips": {"A": {"rate": -1}}})", error));
    EXPECT_NE(error.find("\"rate\" must be a number >= 0"), std::string::npos) << error;
    EXPECT_FALSE(AnimationController::parse("{not json", error));
    // A move key needs an x and y pair; the single number that a scale key accepts is refused
    // here.
    EXPECT_FALSE(AnimationController::parse(R"({"clips": {"A": {"tracks": [{"type": "move", "keys": [[0, 3]]}]}}})", error));
}

}  // namespace
}  // namespace qf::test

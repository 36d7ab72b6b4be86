/*
 * Checks when an audio source sounds, when it falls silent and what is reported about it. Each
 * test drives sources through the engine, either from a JSON scene or from objects built by the
 * fixture's helpers, and then runs a fixed number of frames. Besides the source's own playing
 * flag, the tests watch the audio system's count of playing voices and the sound_played events
 * written to a stream that SetUp installs. No test clears that stream, so each look at it covers
 * every play since the test began.
 */
#include <functional>
#include <sstream>

#include "EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/Trace.h"
#include "platform/time/Time.h"

namespace qf::test {
namespace {

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        // The base class goes first because the lines below already use the asset directory and
        // the engine.
        EngineTest::SetUp();
        std::filesystem::create_directories(assets_ / "sounds");
        // Half a second is 30 frames of 1/60 s. The clip's own length decides when it ends, not
        // the 0.4 s of its note.
        writeAsset("sounds/half.json", R"({"length": 0.5, "notes": [{"len": 0.4}]})");
        // At 0.2 s this lasts 12 frames, so a test that runs longer needs the loop flag to keep it
        // sounding.
        writeAsset("sounds/hum.json", R"({"length": 0.2, "notes": [{"len": 0.2, "env": [0, 0, 1, 0]}]})");
        engine().trace().setOutput(&trace_);
    }

    // A live source on a new object (under `parent` when given).
    AudioSource& source(const std::string& name, const std::string& clip, bool loop = false,
                        SceneObject* parent = nullptr) {
        // The clip is assigned after the component is added, so a source made here is silent until
        // the test calls play().
        auto& s = engine().createObject(name, parent).add<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    AudioSource& sourceAt(const std::string& path) {
        SceneObject* o = engine().findByPath(path);
        EXPECT_TRUE(o && o->get<AudioSource>()) << path;
        return *o->get<AudioSource>();
    }
    // The sound_played events so far, as "clip@object".
    std::vector<std::string> played() {
        return soundsPlayed(trace_.str());
    }
    int playingVoices() { return engine().audio().playingVoices(); }

    std::stringstream trace_;
};

TEST_F(AudioSourceTest, PlayOnEnableStartsWithTheSceneOrWhenTheSourceBecomesLive) {
    load("Level", R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "hum", "loop": true, "playOnEnable": true}]},
        {"name": "Later", "components": [{"type": "AudioSource", "clip": "half", "playOnEnable": true, "enabled": false}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "half"}]},
        {"name": "Hidden", "active": false, "children": [
            {"name": "Hum", "components": [{"type": "AudioSource", "clip": "hum", "loop": true, "playOnEnable": true}]}]}
    ]})");
    EXPECT_TRUE(sourceAt("Music").isPlaying());
    EXPECT_FALSE(sourceAt("Later").isPlaying());
    EXPECT_FALSE(sourceAt("Quiet").isPlaying());
    EXPECT_EQ(sourceAt("Quiet").volume, 1.0f);
    EXPECT_FALSE(sourceAt("Hidden/Hum").isPlaying());
    // Later is disabled, Quiet lacks the flag and Hum sits under an inactive parent, which leaves
    // Music as the one start.
    EXPECT_EQ(played(), std::vector<std::string>{"hum@Music"});

    // 100 frames are more than eight rounds of the 12-frame hum, so Music still sounds only
    // because it loops.
    frames(100);
    EXPECT_TRUE(sourceAt("Music").isPlaying());
    sourceAt("Later").setEnabled(true);
    engine().findByPath("Hidden")->setActive(true);
    EXPECT_TRUE(sourceAt("Later").isPlaying());
    EXPECT_TRUE(sourceAt("Hidden/Hum").isPlaying());
    EXPECT_EQ(played(), (std::vector<std::string>{"hum@Music", "half@Later", "hum@Hidden/Hum"}));

    // Each time it becomes live again it starts again.
    sourceAt("Later").setEnabled(false);
    sourceAt("Later").setEnabled(true);
    EXPECT_TRUE(sourceAt("Later").isPlaying());
    // Three starts came before; switching Later off and on adds the fourth.
    EXPECT_EQ(played().size(), 4u);
}

TEST_F(AudioSourceTest, GoingOutOfTheSceneStopsTheVoice) {
    struct Case {
        const char* how;
        std::function<void(SceneObject& parent, SceneObject& object, AudioSource& s)> leave;
    };
    // The cases take the source out at each level that can carry it out: the component, its object
    // and the parent above.
    const Case cases[] = {
        {"disabled", [](SceneObject&, SceneObject&, AudioSource& s) { s.setEnabled(false); }},
        {"object deactivated", [](SceneObject&, SceneObject& o, AudioSource&) { o.setActive(false); }},
        {"parent deactivated", [](SceneObject& p, SceneObject&, AudioSource&) { p.setActive(false); }},
        {"removed", [](SceneObject&, SceneObject& o, AudioSource& s) { o.remove(s); }},
        {"object destroyed", [this](SceneObject&, SceneObject& o, AudioSource&) { engine().destroy(o); }},
        {"parent destroyed", [this](SceneObject& p, SceneObject&, AudioSource&) { engine().destroy(p); }},
    };
    for (const Case& c : cases) {
        SceneObject& parent = engine().createObject("Parent");
        // A looping clip does not end by itself, so silence after leave() must come from leaving
        // the scene.
        AudioSource& s = source("Hum", "hum", true, &parent);
        s.play();
        ASSERT_TRUE(s.isPlaying()) << c.how;
        c.leave(parent, s.object(), s);
        // No frame runs between leave() and these checks, so the voice has to stop within the call
        // itself. They read the source even after it was removed or destroyed, so keep them ahead
        // of frames(1).
        EXPECT_FALSE(s.isPlaying()) << c.how;
        EXPECT_EQ(playingVoices(), 0) << c.how;
        // In the last case this is a second destroy of the same parent, before any frame has run.
        engine().destroy(parent);
        frames(1);
    }
}

TEST_F(AudioSourceTest, BackInTheSceneWithoutPlayOnEnableStaysSilent) {
    AudioSource& s = source("Hum", "hum", true);
    s.play();
    s.object().setActive(false);
    s.object().setActive(true);
    EXPECT_FALSE(s.isPlaying());
    s.object().setActive(false);
    // On an inactive object play() has no effect: no voice starts, and the trace still holds just
    // the first play.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(playingVoices(), 0);
    EXPECT_EQ(played().size(), 1u);
}

// Audio runs on real time: a paused game (time scale 0) does not hold a sound.
TEST_F(AudioSourceTest, ClipLastsItsLengthInFramesAtAnyTimeScale) {
    for (float scale : {1.0f, 0.0f}) {
        engine().time().setTimeScale(scale);
        AudioSource& s = source("Effect", "half");
        s.play();
        // 0.5 s at 60 frames a second is 30 frames: still sounding after 29, over after one more,
        // also at scale 0.
        frames(29);
        EXPECT_TRUE(s.isPlaying()) << scale;
        frames(1);
        EXPECT_FALSE(s.isPlaying()) << scale;
        engine().destroy(s.object());
    }
}

TEST_F(AudioSourceTest, PauseHoldsAndPlayResumesAPausedClipOrRestartsAPlayingOne) {
    AudioSource& s = source("Effect", "half");
    s.play();
    frames(10);
    s.pause();
    frames(100);
    EXPECT_FALSE(s.isPlaying());
    s.unpause();
    // 10 frames were heard before the pause and the 100 paused ones do not count, so 30 - 10 = 20
    // are left.
    frames(19);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());

    s.play();
    frames(10);
    s.pause();
    s.play();  // resumes: 20 frames are left
    frames(19);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());

    s.play();
    frames(20);
    s.play();  // restarts: 30 frames again
    // Without the restart the clip would end after 10 more frames, so sounding at 29 proves it
    // began anew.
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    // The restart must not lay a second voice over the first.
    EXPECT_EQ(playingVoices(), 1);
    frames(1);
    EXPECT_FALSE(s.isPlaying());

    s.unpause();  // nothing to resume
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // Five matches the calls to play(), the one that resumed a paused clip included; unpause()
    // adds no event.
    EXPECT_EQ(played().size(), 5u);
}

TEST_F(AudioSourceTest, EachPlayThatSoundsIsTraced) {
    SceneObject& menu = engine().createObject("Menu");
    SceneObject& button = engine().createObject("Button", &menu);
    AudioSource& click = source("Click", "half", false, &button);
    click.play();
    click.play();
    // A clip name with no asset behind it makes no sound, so it must leave no event either.
    source("Missing", "no_such_sound").play();
    source("Unset", "").play();
    EXPECT_EQ(played(), (std::vector<std::string>{"half@Menu/Button/Click", "half@Menu/Button/Click"}));
}

TEST_F(AudioSourceTest, ASurvivingSourcePlaysOnAcrossSceneLoads) {
    load("Menu", R"({"objects": [
        {"name": "MusicaPrincipal", "components": [{"type": "AudioSource", "clip": "hum", "loop": true, "playOnEnable": true}]},
        {"name": "Effect", "components": [{"type": "AudioSource", "clip": "hum", "loop": true, "playOnEnable": true}]}
    ]})");
    SceneObject* music = engine().find("MusicaPrincipal");
    engine().keepAcrossLoads(*music);
    // Effect goes away with its scene, so it is watched through a handle, which tests false once
    // its source is gone.
    auto effect = engine().find("Effect")->get<AudioSource>()->handleAs<AudioSource>();
    EXPECT_EQ(playingVoices(), 2);
    load("Level", R"({"objects": []})");
    frames(10);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(music->get<AudioSource>()->isPlaying());
    EXPECT_EQ(playingVoices(), 1);
    // Still two events: the kept music played on through the load, as a restart would have added a
    // third.
    EXPECT_EQ(played(), (std::vector<std::string>{"hum@MusicaPrincipal", "hum@Effect"}));
}

}  // namespace
}  // namespace qf::test

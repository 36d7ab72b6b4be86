// The rewarded video: loads, retries, and the reward opening a character, a world or a level in
// the saved records, or nothing when the target names no record.
#include "RewardedFixture.h"
#include "settings/Config.h"

namespace qf::test {
namespace {

using Video = ADSAndroidVideoBoni;

// Drives the rewarded video one step at a time through scripted ads. Inicializar creates a video
// and starts its load, videoLoads ends that load, and MostrarAnuncio shows it with three flags
// that pick a character, a world or a level. The target itself sits in shared statics
// (partida.player, mundoDesbloqueo, nivelDesbloqueo), which the tests set before the show. Ad
// events reach the game only when a frame runs, so checks on their effects follow a frames call or
// a helper that makes one.
class VideoTest : public RewardedTest {};

TEST_F(VideoTest, BootStartsTheSdkAndLoadsAVideoBeforeTheInterstitial) {
    load("Boot", R"({"objects": [{"name": "Boot", "behaviours": [{"type": "CargaDatos"}]}]})");
    EXPECT_EQ(ads_->initializations, 1);
    ASSERT_NE(video(), nullptr);
    EXPECT_EQ(video()->unitId(), rewardedAdUnitId());
    EXPECT_EQ(video()->loads, 1);
    EXPECT_EQ(ads_->created, 2);  // the video, then the interstitial
    EXPECT_NE(ads_->latest(AdKind::Interstitial), nullptr);
}

// Inicializar has not run here, so the refused show finds no video to replace and creates none,
// unlike the refused show in the next test.
TEST_F(VideoTest, WithoutAnyAdAShowFailsAndLoadsNothing) {
    EXPECT_FALSE(Video::MostrarAnuncio(true, false, false));
    EXPECT_EQ(ads_->created, 0);
}

TEST_F(VideoTest, AShowWithNothingLoadedStartsOneFreshLoad) {
    Video::Inicializar();
    EXPECT_FALSE(Video::MostrarAnuncio(false, true, false));
    // The first video comes from Inicializar and is still loading; the refused show creates the
    // second.
    EXPECT_EQ(ads_->created, 2);
    EXPECT_EQ(ads_->initializations, 2);  // every Inicializar starts the SDK again
    EXPECT_EQ(ads_->shown, 0);
}

// Targets count from 1 while the records are indexed from 0: player 3 opens Playes[2], and level
// 10 opens Niveles[9].
struct Reward {
    const char* what;
    bool personaje, mundo, nivel;
    int player, mundoTarget, nivelTarget;
    const char* fileWritten;
    const char* fileUntouched;
    // A function, not a value, because the same record is read before the reward, after it and
    // again after the restart.
    std::function<bool()> opened;
    bool* done;
};

TEST_F(VideoTest, ARewardOpensItsItemSavesItAndRaisesItsFlag) {
    const Reward rewards[] = {
        {"character 3", true, false, false, 3, 0, 0, "Players.Quillfen", "Partida.Quillfen",
         [] { return SaveLoad::players.Playes[2].desbloqueado; }, &Video::desbloqueoUser},
        {"world 2", false, true, false, 1, 2, 0, "Partida.Quillfen", "Players.Quillfen",
         [] { return SaveLoad::partida.mundo2.desbloqueado; }, &Video::desbloquioMundo},
        {"level 10 of world 3", false, false, true, 1, 3, 10, "Partida.Quillfen", "Players.Quillfen",
         [] { return SaveLoad::partida.mundo3.Niveles[9].desbloqueado; }, &Video::desbloquioLavel},
    };
    for (const Reward& r : rewards) {
        SCOPED_TRACE(r.what);
        // Files left by the row before would spoil the checks: the first row writes
        // Players.Quillfen, which the second expects to be absent.
        std::filesystem::remove_all(assets_ / "data");
        std::filesystem::create_directories(assets_ / "data");
        restart();
        // Must follow the restart, whose reset empties the word table. With a text in place, a
        // notice raised by mistake would fail the empty-notice check below.
        Config::idioma = Idioma{};
        Config::idioma->sinRecompensa = "No reward";
        SaveLoad::partida.player = r.player;
        Video::mundoDesbloqueo = r.mundoTarget;
        Video::nivelDesbloqueo = r.nivelTarget;
        Video::Inicializar();
        videoLoads();
        // The ads object outlives the row, so new videos are counted from this point.
        const int created = ads_->created;
        ASSERT_TRUE(Video::MostrarAnuncio(r.personaje, r.mundo, r.nivel));
        // Rules out a record that was open already, or that opens on the show and not on the
        // reward.
        EXPECT_FALSE(r.opened());
        watchToTheEnd();
        EXPECT_TRUE(r.opened());
        EXPECT_TRUE(*r.done);
        frames(1);
        EXPECT_EQ(notice(), "");
        EXPECT_EQ(Video::solicitud, 0);
        EXPECT_EQ(ads_->created, created + 2);  // loaded anew after the reward and after the close
        EXPECT_TRUE(fileExists(r.fileWritten));
        EXPECT_FALSE(fileExists(r.fileUntouched));
        // Memory returns to the defaults and is filled from the files, so the record is still open
        // only if the reward was saved.
        restart();
        EXPECT_TRUE(r.opened()) << "after a restart";
    }
    EXPECT_EQ(count({"\"rewarded_shown\""}), 3);
    EXPECT_EQ(count({"\"reward_earned\""}), 3);
}

// Targets read from files or left by a menu that name no record: nothing opens, nothing crashes.
TEST_F(VideoTest, ATargetThatNamesNoRecordOpensNothing) {
    struct Case {
        const char* what;
        bool personaje, mundo, nivel;
        int player, mundoTarget, nivelTarget;
        std::function<void()> damage;  // a record read from a file of an earlier or broken build
        bool* done;
        // The character flag stays down when no record is found; the world and level flags rise
        // even so.
        bool doneRaised;
    };
    const Case cases[] = {
        {"character 0", true, false, false, 0, 0, 0, nullptr, &Video::desbloqueoUser, false},
        {"character 7", true, false, false, 7, 0, 0, nullptr, &Video::desbloqueoUser, false},
        {"character 3 of a roster of 2", true, false, false, 3, 0, 0,
         [] { SaveLoad::players.Playes.resize(2); }, &Video::desbloqueoUser, false},
        {"world 4", false, true, false, 1, 4, 0, nullptr, &Video::desbloquioMundo, true},
        {"world 0", false, true, false, 1, 0, 0, nullptr, &Video::desbloquioMundo, true},
        {"level 26", false, false, true, 1, 1, 26, nullptr, &Video::desbloquioLavel, true},
        {"level 0", false, false, true, 1, 2, 0, nullptr, &Video::desbloquioLavel, true},
        {"level -3", false, false, true, 1, 2, -3, nullptr, &Video::desbloquioLavel, true},
        {"level 1 of world 5", false, false, true, 1, 5, 1, nullptr, &Video::desbloquioLavel, true},
        {"level 12 of a world of 10", false, false, true, 1, 1, 12,
         [] { SaveLoad::partida.mundo1.Niveles.resize(10); }, &Video::desbloquioLavel, true},
        {"level 2 of an empty world", false, false, true, 1, 2, 2,
         [] { SaveLoad::partida.mundo2.Niveles.clear(); }, &Video::desbloquioLavel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the damage of the row before, such as a roster cut to 2.
        resetGameState();
        SaveLoad::setDataFolder((assets_ / "data").string());
        if (c.damage) c.damage();
        // Copied after the damage, so the damaged records are the ones that must come through
        // unchanged.
        const Partida partida = SaveLoad::partida;
        const Players players = SaveLoad::players;
        SaveLoad::partida.player = c.player;
        Video::mundoDesbloqueo = c.mundoTarget;
        Video::nivelDesbloqueo = c.nivelTarget;
        Video::Inicializar();
        videoLoads();
        ASSERT_TRUE(Video::MostrarAnuncio(c.personaje, c.mundo, c.nivel));
        watchToTheEnd();
        // The player number was changed only to aim the reward. Putting it back leaves the
        // comparison to show what the reward itself did.
        SaveLoad::partida.player = partida.player;
        EXPECT_EQ(SaveLoad::partida, partida);
        EXPECT_EQ(SaveLoad::players, players);
        EXPECT_EQ(*c.done, c.doneRaised);
    }
}

TEST_F(VideoTest, AVideoClosedBeforeItsRewardOpensNothingAndReloads) {
    SaveLoad::partida.player = 2;
    Video::Inicializar();
    videoLoads();
    ASSERT_TRUE(Video::MostrarAnuncio(true, false, false));
    frames(1);
    Config::idioma = Idioma{};
    Config::idioma->sinRecompensa = "No reward";
    // Closed without earnReward, which is the only difference from a video watched to its end.
    ads_->close();
    frames(1);
    EXPECT_FALSE(SaveLoad::players.Playes[1].desbloqueado);
    EXPECT_FALSE(Video::desbloqueoUser);
    EXPECT_EQ(notice(), "No reward");  // the player is told why nothing opened
    EXPECT_EQ(ads_->created, 2);
    EXPECT_EQ(video()->loads, 1);
}

TEST_F(VideoTest, SevenFailuresStopTheReloadsUntilAShowAsksAgain) {
    Video::Inicializar();
    for (int failure = 1; failure <= 7; ++failure) {
        videoLoads(false);
        // Failures 1 to 6 each start another load, taking the count from 2 to 7; the seventh
        // starts none, so it stays at 7.
        EXPECT_EQ(ads_->created, failure < 7 ? failure + 1 : 7) << failure;
    }
    EXPECT_EQ(Video::solicitud, 7);
    frames(10);
    EXPECT_EQ(ads_->created, 7);
    // With nothing loaded the show is refused, yet it starts the eighth load even though the
    // failures are used up.
    EXPECT_FALSE(Video::MostrarAnuncio(false, false, true));
    EXPECT_EQ(ads_->created, 8);

    // The opening of a shown video restores the whole allowance.
    videoLoads();
    EXPECT_TRUE(Video::MostrarAnuncio(false, false, true));
    frames(1);
    EXPECT_EQ(Video::solicitud, 0);
}

TEST_F(VideoTest, AFailedShowIsCountedAndRetried) {
    Video::Inicializar();
    videoLoads();
    video()->loaded = false;  // lost between the check and the show, as a real SDK may
    // Called on the ad itself, past MostrarAnuncio, so the failure comes from the show and not
    // from a refusal beforehand.
    video()->show();
    frames(1);
    EXPECT_EQ(Video::solicitud, 1);
    EXPECT_EQ(ads_->created, 2);
}

}  // namespace
}  // namespace qf::test

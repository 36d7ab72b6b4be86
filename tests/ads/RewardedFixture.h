// The level fixture with the rewarded video at hand: the latest rewarded ad of the scripted ads,
// its load finished by hand, a video watched to its reward, and a restart that reads the records
// back from their files.
#pragma once

#include "LevelFixture.h"
#include "ads/ADSAndroidVideoBoni.h"

namespace qf::test {

class RewardedTest : public LevelTest {
protected:
    ScriptedAds::Ad* video() { return ads_->latest(AdKind::Rewarded); }
    // Finishes the latest video's load; the event reaches the game with the next frame.
    void videoLoads(bool success = true) {
        ads_->finishLoad(AdKind::Rewarded, success);
        frames(1);
    }
    // The shown video pays out and is closed.
    void watchToTheEnd() {
        frames(1);  // the opening event
        ads_->earnReward();
        frames(1);
        ads_->close();
        frames(1);
    }
    // A new process on the same data folder: default records, then the progress and the roster
    // read from their files.
    void restart() {
        SaveLoad::finishWrites();
        resetGameState();
        SaveLoad::setDataFolder((assets_ / "data").string());
        SaveLoad::Load();
        SaveLoad::LoadPlayer();
    }
};

}  // namespace qf::test

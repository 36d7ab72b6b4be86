// The saves at the end of a window's frame: reported as the writer finishes them, and all waited
// for in the frame the app leaves the foreground, driven by a scripted suspend.
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "app/FrameSaves.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"
#include "platform/services/EngineServices.h"
#include "platform/time/Time.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveLoad.h"

namespace qf {
namespace {

// Holds every sync until released, as a slow phone's flash would.
class HeldFiles : public SaveFileSystem {
public:
    std::promise<void> release;

protected:
    int syncFile(int fd) override {
        released_.wait();
        return SaveFileSystem::syncFile(fd);
    }

private:
    std::shared_future<void> released_ = release.get_future().share();
};

TEST(FrameSaves, TheWindowWaitsForPendingSavesOnlyInTheFrameTheAppLeavesTheForeground) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-framesaves-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    SaveLoad::resetStore();
    SaveLoad::setDataFolder(pattern);
    HeldFiles files;
    SaveLoad::setFileSystem(&files);
    std::vector<std::string> saved;
    SaveLoad::onFileSaved = [&](const std::string& path) { saved.push_back(path); };

    Engine engine(EngineOptions{}, standardServices());
    InputScript script;
    script.events.emplace(2, InputEvent{InputEvent::Kind::Suspend, {}, 0, {}});
    engine.input().setSource(std::make_unique<ScriptedInput>(std::move(script)));
    engine.onFrameEnd = frameEndSaves(engine, /*window=*/true);

    SaveLoad::Save();
    engine.frame(kFixedFrame);
    EXPECT_TRUE(saved.empty()) << "a frame in the window does not wait for the disk";
    // The disk comes back a little after the suspend frame has begun.
    std::thread disk([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        files.release.set_value();
    });
    engine.frame(kFixedFrame);
    EXPECT_EQ(saved.size(), 1u) << "the suspend frame ends once the save is on disk";
    disk.join();

    SaveLoad::resetStore();
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace qf

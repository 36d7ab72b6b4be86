// libFuzzer harness for scene files: each input is a scene file, loaded by the game's own loader
// with every behaviour registered and played for a few frames. Anything but a refusal (a crash, a
// physics engine assertion, a sanitizer report) is a finding. Built and run by tools/fuzz/run-scene-fuzz.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveLoad.h"
#include "settings/Config.h"

namespace fs = std::filesystem;
using namespace qf;

namespace {

constexpr int kFrames = 8;

// The saves a scene makes are thrown away: flushing them would only cost time.
class UnsyncedFiles : public SaveFileSystem {
protected:
    int syncFile(int) override { return 0; }
};

struct Folders {
    fs::path assets, data;
};

// An asset folder whose scenes/ holds only the input, beside the game's own templates, sounds,
// animations and language tables, so that a scene may name any of them.
Folders makeFolders() {
    Folders f;
    const fs::path root = fs::temp_directory_path() / ("quillfen-fuzz-scene-" + std::to_string(::getpid()));
    fs::remove_all(root);
    f.assets = root / "assets";
    f.data = root / "data";
    fs::create_directories(f.assets / "scenes");
    fs::create_directories(f.data);
    for (const auto& entry : fs::directory_iterator(QUILLFEN_ASSETS_DIR))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), f.assets / entry.path().filename());
    return f;
}

const Folders& folders() {
    static const Folders f = makeFolders();
    return f;
}

}  // namespace

// Byte mutations rarely turn a 1 into a 3000 or a 1e-30: half the time one number of the scene is
// replaced by a value near a bound or far past it, the rest libFuzzer mutates as usual.
extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    static const char* const kValues[] = {"0", "-0", "1e-30", "0.001", "-1", "0.5", "99", "100", "101",
                                          "-100.5", "1000", "3000", "10000", "10001", "1e6", "1e7", "1e20",
                                          "-1e20", "2e38", "3.4e38", "1e39", "2147483648", "1e-45"};
    std::minstd_rand random(seed);
    if (random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<size_t> starts;
    for (size_t i = 0; i < size; ++i) {
        const bool digit = data[i] >= '0' && data[i] <= '9';
        const bool begins = i == 0 || !(std::strchr("0123456789.eE+-", data[i - 1]));
        if ((digit || (data[i] == '-' && i + 1 < size && data[i + 1] >= '0' && data[i + 1] <= '9')) && begins)
            starts.push_back(i);
    }
    if (starts.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    const size_t at = starts[random() % starts.size()];
    size_t end = at + 1;
    while (end < size && std::strchr("0123456789.eE+-", data[end])) ++end;
    const std::string value = kValues[random() % std::size(kValues)];
    if (size - (end - at) + value.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::string out(reinterpret_cast<const char*>(data), at);
    out += value;
    out.append(reinterpret_cast<const char*>(data) + end, size - end);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folders& f = folders();
    std::ofstream(f.assets / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const auto& entry : fs::directory_iterator(f.data)) fs::remove_all(entry.path());

    resetGameState();
    static UnsyncedFiles files;
    SaveLoad::setFileSystem(&files);
    SaveLoad::setDataFolder(f.data.string());
    EngineOptions options;
    options.headless = true;
    options.assetDir = f.assets.string();
    options.dataDir = f.data.string();
    options.bakedDir = QUILLFEN_BAKED_DIR;
    {
        Engine engine(options, scriptedAdsServices());
        registerBehaviours(engine.types());
        engine.onSceneError = [](const std::string&) {};
        Config::Load();
        if (!engine.loadSceneNow("Fuzz"))
            for (int i = 0; i < kFrames && !engine.quitRequested(); ++i) engine.frame(kFixedFrame);
        SaveLoad::finishWrites();
    }
    resetGameState();
    return 0;
}

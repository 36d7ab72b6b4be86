// quillfen-level check [--assets DIR] [SCENE...]: checks the named level scenes, or every level
// scene when none is named; one line per level, exit 1 if any failed, 2 on bad arguments.
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "LevelCheck.h"
#include "platform/scene/SceneLoader.h"

using namespace qf;

namespace {
int usage(const std::string& message) {
    std::cerr << "quillfen-level: " << message << " (usage: quillfen-level check [--assets DIR] [SCENE...])\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "check") return usage(argc < 2 ? "no command" : "unknown command '" + std::string(argv[1]) + "'");
    std::string assets = QUILLFEN_ASSET_DIR;
    std::vector<std::string> scenes;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets") {
            if (++i >= argc) return usage("--assets needs a folder");
            assets = argv[i];
        } else if (!a.empty() && a[0] == '-') {
            return usage("unknown option '" + a + "'");
        } else if (!qf::SceneLoader::validName(a)) {
            return usage("'" + a + "' is not a scene name");
        } else {
            scenes.push_back(a);
        }
    }
    if (scenes.empty()) scenes = qf::levelScenes(assets);
    if (scenes.empty()) {
        std::cerr << "quillfen-level: no level scenes in " << assets << "/scenes\n";
        return 1;
    }
    const auto data = std::filesystem::temp_directory_path() / ("quillfen-level-" + std::to_string(::getpid()));
    bool allPassed = true;
    for (const auto& scene : scenes) {
        const auto result = qf::checkLevel(assets, scene, (data / scene).string());
        std::cout << result.line() << std::endl;
        allPassed = allPassed && result.passed();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return allPassed ? 0 : 1;
}

// Where a program finds its folders: an installed tree beside its bin/, else the folders a build
// directory's file names; nothing when neither is there.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/GameFolders.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

TEST(GameFolders, InstalledTreeFirstThenTheBuildDirectorysList) {
    const fs::path root = fs::temp_directory_path() / ("quillfen-folders-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        bool installed;           // <root>/share/quillfen/assets exists
        const char* list;         // <root>/bin/quillfen-folders.txt (@ is the root), or nullptr
        const char* found;        // relative to root, or nullptr
    };
    const Case cases[] = {
        {"installed tree", true, nullptr, "share/quillfen/assets"},
        {"installed tree before the list", true, "assets @/src dir/assets\n", "share/quillfen/assets"},
        {"build directory, a path with a space", false, "baked @/b\nassets @/src dir/assets\n", "src dir/assets"},
        {"listed folder missing", false, "assets @/nowhere\n", nullptr},
        {"another name listed", false, "assetsx @/src dir/assets\nbaked @/b\n", nullptr},
        {"list without a path", false, "assets\n", nullptr},
        {"nothing", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "src dir" / "assets");
        fs::create_directories(root / "b");
        if (c.installed) fs::create_directories(root / "share" / "quillfen" / "assets");
        if (c.list) {
            // Listed paths are absolute, as the build writes them: @ stands for the root.
            std::string text = c.list;
            for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, root.string());
            std::ofstream(root / "bin" / "quillfen-folders.txt") << text;
        }
        const auto got = findGameFolder(root / "bin", "assets");
        if (c.found) {
            ASSERT_TRUE(got) << c.what;
            EXPECT_TRUE(fs::equivalent(*got, root / c.found)) << c.what << ": " << *got;
        } else {
            EXPECT_FALSE(got) << c.what << ": " << got->string();
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace qf

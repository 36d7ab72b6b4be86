// The quillfen program run headless as tests and tools run it: same input, same run; bad options,
// missing files and a window without a display get one line and exit code 2.
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qf {

namespace {

// Runs the built program through a shell and judges it from outside, by its exit code and its two
// output streams. runProgram puts the command line together, waits for the end and returns all
// three in a ProgramRun. The fixture gives the tests a temporary folder with a small input script,
// and they add scenes, data folders or a whole installed tree to it. Refusals are compared with
// their exact text where it matters, so rewording a message in the program breaks the tests here.
struct ProgramRun {
    int code;
    std::string out;
    std::string err;
};

// `prefix` goes before the program on the shell line (an environment, a time limit, a cd).
ProgramRun runProgram(const std::string& args, const std::string& prefix = "",
                      const std::string& program = QUILLFEN_BINARY_DIR "/quillfen") {
    // popen hands back standard output only, so the errors take a detour through a file. The
    // process id in its name keeps test processes running side by side apart.
    const auto dir = std::filesystem::temp_directory_path();
    const std::string errFile = (dir / ("quillfen-runner-err-" + std::to_string(::getpid()))).string();
    // Only the program's path is quoted. The arguments reach the shell as they are, so a caller
    // whose path may hold spaces must quote it, and a prefix that changes folder must bring its
    // own "&&".
    const std::string cmd = prefix + " '" + program + "' " + args + " 2>" + errFile;
    ProgramRun r{};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // Waits for the program to end, so the error file is complete when it is read below.
    const int status = pclose(p);
    // An end that is not a normal exit becomes -1, which matches neither of the codes the tests
    // expect, 0 and 2.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    std::filesystem::remove(errFile);
    return r;
}

class HeadlessRunner : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by process id, so runs of the tests side by side do not delete each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("quillfen-runner-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // A drag from x 300 to x 700 over frames 5 to 7, then the back key at frame 30; both fall
        // within the 240 frames of the run that uses it.
        std::ofstream(dir_ / "input.json") << R"({"screen": [1280, 720], "events": [
            {"frame": 5, "type": "pointer_down", "x": 300, "y": 300},
            {"frame": 6, "type": "pointer_move", "x": 700, "y": 320},
            {"frame": 7, "type": "pointer_up", "x": 700, "y": 320},
            {"frame": 30, "type": "back"}]})";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Ends in a space so that callers can append options directly. It sets no frame count, which
    // each caller adds if it needs one.
    std::string common() const {
        return "--headless --scene Sandbox --data-dir " + (dir_ / "data").string() + " ";
    }
    std::filesystem::path dir_;
};

TEST_F(HeadlessRunner, SameScriptGivesTheSameStateTwice) {
    const std::string args = common() + "--input " + (dir_ / "input.json").string() + " --frames 240 --trace --dump-state";
    // Tracing and the final state dump both go to standard output, so comparing that text covers
    // the events along the way as well as the end state.
    const ProgramRun a = runProgram(args);
    const ProgramRun b = runProgram(args);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_THAT(a.out, ::testing::StartsWith(R"({"event":"scene_loaded","frame":0,"scene":"Sandbox"})"));
    EXPECT_THAT(a.out, ::testing::HasSubstr("\"frame\": 240"));
    EXPECT_EQ(a.out, b.out);
}

TEST_F(HeadlessRunner, BadOptionsAndMissingFilesExitWithTwo) {
    // Unlike the fixture's input.json, this script gives no screen size.
    std::ofstream(dir_ / "broken.json") << R"({"events": [{"frame": 0, "type": "back"}]})";
    // Nothing ever writes to this pipe, so a program that simply opened it for reading would hang
    // and the test with it.
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    // 5 MiB of blanks: a regular file that is refused although it can be read to its end.
    std::ofstream(dir_ / "huge.json") << std::string(5 * 1024 * 1024, ' ');
    for (const std::string& args : {std::string("--headless --frames ten"), std::string("--bogus"),
                                    std::string("--headless --record x.json"), std::string("--trace"),
                                    "--record x.json --input " + (dir_ / "input.json").string(),
                                    common() + "--input " + (dir_ / "nope.json").string(),
                                    common() + "--input " + (dir_ / "broken.json").string(),
                                    // Not a regular file: neither endless nor blocking is read.
                                    common() + "--input /dev/zero", common() + "--input " + (dir_ / "fifo").string(),
                                    common() + "--input " + (dir_ / "huge.json").string(),
                                    std::string("--headless --scene NoSuchScene --data-dir ") + (dir_ / "d").string(),
                                    std::string("--headless --scene ../../etc/passwd"),
                                    std::string("--headless --character 0"), std::string("--character 7"),
                                    std::string("--headless --character two"),
                                    common() + "--assets " + (dir_ / "no-such-folder").string(),
                                    common() + "--assets " + (dir_ / "input.json").string()}) {
        const ProgramRun r = runProgram(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_THAT(r.err, ::testing::StartsWith("quillfen: ")) << args;
        // Exactly one line break, so a second message or a usage text after the first line fails
        // too.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
}

// 20,000 bodies piled in 400 columns: seconds a frame, were it built.
std::string bodyColumns() {
    std::string scene = R"({"objects": [)";
    for (int c = 0; c < 400; ++c) {
        // The comma goes before each item but the first, as JSON allows none after the last.
        // Columns take x from -10 to 9 and then start over, so 20 of them share each place.
        scene += std::string(c ? "," : "") + R"({"name": "Col)" + std::to_string(c) + R"(", "position": [)" +
                 std::to_string(c % 20 - 10) + R"(, 0], "children": [)";
        // A column is 51 objects with its parent. Col0 to Col38 make 39 * 51 = 1989, so the limit
        // of 2000 is passed inside Col39, the name the expected line gives.
        for (int i = 0; i < 50; ++i)
            scene += std::string(i ? "," : "") + R"({"name": "B", "position": [0, )" + std::to_string(i) +
                     R"(], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.4}]})";
        scene += "]}";
    }
    return scene + "]}";
}

TEST_F(HeadlessRunner, ScenesBeyondALevelsBoundsExitWithTwoAndTheirLine) {
    // The name serves both as the scene's file name and as the --scene argument, and it comes back
    // in the expected line.
    struct Case {
        const char* name;
        std::string scene;
        const char* line;
    };
    // The opening shared by the single-body rows; each row adds its collider and closes the
    // brackets.
    const std::string body = R"({"objects": [{"name": "B", "components": [{"type": "RigidBody"}, )";
    // The limits apply at two levels. OffsetFar breaks the range of one field, while ChildFar has
    // fields that pass alone: its collider belongs to the body on the parent, and 3000 of child
    // position plus 0.5 of radius gives the 3000.5 in the message.
    const Case cases[] = {
        {"ChildFar", R"({"objects":[{"name":"B","components":[{"type":"RigidBody"}],"children":[{"name":"C","position":[3000,0],"components":[{"type":"CircleCollider","radius":0.5}]}]}]})",
         "scenes/ChildFar.json: B/C: CircleCollider.offset: the shape reaches 3000.5 units from the origin of its body on B, over 100"},
        {"OffsetFar", body + R"({"type": "CircleCollider", "offset": [3000, 0]}]}]})",
         "scenes/OffsetFar.json: B: CircleCollider.offset: expected [x, y] within 100 of 0, got [3000,0]"},
        {"BoxHuge", body + R"({"type": "BoxCollider", "size": [1e20, 1]}]}]})",
         "scenes/BoxHuge.json: B: BoxCollider.size: expected [x, y] above 0 and up to 100, got [1e+20,1]"},
        {"RadiusHuge", body + R"({"type": "CircleCollider", "radius": 1e20}]}]})",
         "scenes/RadiusHuge.json: B: CircleCollider.radius: expected a number above 0 and up to 100, got 1e+20"},
        {"DensityHuge", body + R"({"type": "CircleCollider", "density": 2e38}]}]})",
         "scenes/DensityHuge.json: B: CircleCollider.density: expected a number from 0 to 10000, got 2e+38"},
        {"Columns", bodyColumns(), "scenes/Columns.json: Col39: more than 2000 objects in the scene (with their children and template copies)"},
    };
    std::filesystem::create_directories(dir_ / "assets" / "scenes");
    std::filesystem::copy(std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "Idiomas", dir_ / "assets" / "Idiomas");
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of the statement, so the scene is fully
        // on disk before the program starts.
        std::ofstream(dir_ / "assets" / "scenes" / (std::string(c.name) + ".json")) << c.scene;
        const ProgramRun r = runProgram("--headless --frames 20 --assets " + (dir_ / "assets").string() + " --scene " +
                                        c.name + " --data-dir " + (dir_ / "data").string());
        EXPECT_EQ(r.code, 2) << c.name << ": " << r.err;
        // The whole error output is compared, so an extra warning fails as well as a wrong line.
        EXPECT_EQ(r.err, "quillfen: " + std::string(c.line) + "\n") << c.name;
    }
}

// The progress is kept in the folder given or in the per-user one, never anywhere else: a folder
// that cannot be had is one line and exit code 2 before the first frame.
TEST_F(HeadlessRunner, ADataFolderThatCannotBeUsedIsRefused) {
    namespace fs = std::filesystem;
    // A regular file, used both as the data folder itself and as the parent of one.
    std::ofstream(dir_ / "afile") << "x";
    const std::string file = (dir_ / "afile").string();
    const std::string home = (dir_ / "home").string();
    struct Case {
        // The env part goes before the program on the shell line; an empty dataDir leaves
        // --data-dir out, so the per-user folder is looked up.
        std::string env, dataDir, line;
    };
    const Case cases[] = {
        {"", file, "quillfen: --data-dir '" + file + "' is not a folder\n"},
        {"", file + "/sub", "quillfen: --data-dir '" + file + "/sub' cannot be created: Not a directory\n"},
        {"", "/proc/quillfen", "quillfen: --data-dir '/proc/quillfen' cannot be created: No such file or directory\n"},
        {"", "/sys/kernel", "quillfen: --data-dir '/sys/kernel' cannot be written: Permission denied\n"},
        {"env -u HOME -u XDG_DATA_HOME", "",
         "quillfen: no per-user data folder (HOME is not set); give one with --data-dir DIR\n"},
        {"env -u XDG_DATA_HOME HOME=", "", "quillfen: no per-user data folder (HOME is empty); give one with --data-dir DIR\n"},
        {"env -u XDG_DATA_HOME HOME=home", "",
         "quillfen: no per-user data folder (HOME is not an absolute path ('home')); give one with --data-dir DIR\n"},
        {"env XDG_DATA_HOME= HOME=" + home, "",
         "quillfen: no per-user data folder (XDG_DATA_HOME is empty); give one with --data-dir DIR\n"},
    };
    // An empty HOME joined carelessly to the rest of the path would give this folder at the root.
    // Whether it existed before is noted first, so one already on the machine does not fail the
    // test.
    const bool rootHadOne = fs::exists("/.local/share/Quillfen");
    for (const Case& c : cases) {
        const std::string args = "--headless --scene Sandbox --frames 2 --trace" +
                                 (c.dataDir.empty() ? "" : " --data-dir '" + c.dataDir + "'");
        // Running inside the temporary folder means the relative HOME=home would land in
        // dir_/home, where the check after the loop looks for it.
        const ProgramRun r = runProgram(args, "cd '" + dir_.string() + "' && " + c.env);
        EXPECT_EQ(r.code, 2) << c.env << " " << c.dataDir;
        EXPECT_EQ(r.err, c.line);
        // Tracing is on and would print the scene_loaded event at frame 0, so empty output shows
        // that the refusal came earlier.
        EXPECT_EQ(r.out, "") << c.env << " " << c.dataDir;  // not one frame
    }
    EXPECT_EQ(fs::exists("/.local/share/Quillfen"), rootHadOne);
    // Has to come before the run below, which creates this folder.
    EXPECT_FALSE(fs::exists(dir_ / "home"));

    // With HOME set, SDL's per-user folder under it.
    const ProgramRun r = runProgram("--headless --scene Sandbox --frames 2", "env -u XDG_DATA_HOME HOME=" + home);
    EXPECT_EQ(r.code, 0) << r.err;
    // SDL builds the path from an organisation and an application name, here the same word twice.
    EXPECT_TRUE(fs::is_directory(dir_ / "home/.local/share/Quillfen/Quillfen"));
}

TEST_F(HeadlessRunner, TheChosenCharacterDressesTheBody) {
    // Character 5: its picture and mass 13, whatever the saved choice.
    const ProgramRun r = runProgram("--headless --scene A1 --character 5 --frames 2 --dump-state --data-dir " + (dir_ / "data").string());
    // The exit code is asserted first: without a finished run the dump would be missing, and the
    // two checks below would only repeat that failure.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.out, ::testing::HasSubstr(R"("picture": "ball_grumpy")"));
    EXPECT_THAT(r.out, ::testing::HasSubstr(R"("mass": 13.0)"));
}

TEST_F(HeadlessRunner, WithoutADisplayTheWindowSaysSoAndExitsWithTwo) {
    // SDL's stand-ins that show nothing are refused too.
    for (const std::string env : {"SDL_VIDEODRIVER=x11", "SDL_VIDEODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"}) {
        // Leaves out --headless, so a window is asked for. The time limit ends a run that opens
        // one after all, and timeout's own exit code, 124, then fails the check.
        const ProgramRun r = runProgram("--scene Sandbox --data-dir " + (dir_ / "data").string(),
                                        "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " timeout 20");
        EXPECT_EQ(r.code, 2) << env;
        EXPECT_THAT(r.err, ::testing::StartsWith("quillfen: no display")) << env;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << env << ": " << r.err;
    }
}

// A save that cannot be written (here a folder in the way of its temporary file) is reported once
// on stderr and in the trace; the win goes on and saves the settings.
TEST_F(HeadlessRunner, FailedSaveIsReportedAndTheGameGoesOn) {
    // A folder under the temporary file's name makes creating that file fail, even for a user whom
    // file permissions would not stop.
    std::filesystem::create_directories(dir_ / "data" / "Partida.Quillfen.tmp");
    // Plays the stored solution of A1, so the level is won and the saves that follow a win take
    // place.
    const ProgramRun r = runProgram("--headless --scene A1 --data-dir " + (dir_ / "data").string() + " --input " +
                                    std::string(QUILLFEN_SOURCE_DIR) + "/assets/solutions/A1.json --frames 400 --trace");
    EXPECT_EQ(r.code, 0);
    // Exact text, so a second report of the same failure would break it.
    EXPECT_EQ(r.err, "quillfen: could not save Partida.Quillfen (create: Is a directory)\n");
    // Matched in two pieces around the frame number, which is left open so that a change in the
    // moment of the win does not matter.
    EXPECT_THAT(r.out, ::testing::HasSubstr(R"("event":"save_failed","frame":)"));
    EXPECT_THAT(r.out, ::testing::HasSubstr(R"("file":"Partida.Quillfen"})"));
    // Settings are saved to a file of their own, so the blocked progress file does not hold them
    // back.
    EXPECT_THAT(r.out, ::testing::HasSubstr(R"("file":"ConfigGeneral.Quillfen"})"));
}

// The assets are found from where the program is: from any working folder, from an installed tree
// copied elsewhere, or in the folder --assets names.
TEST_F(HeadlessRunner, FindsItsAssetsWhereverItRuns) {
    namespace fs = std::filesystem;
    const std::string install = std::string(QUILLFEN_CMAKE) + " --install " + QUILLFEN_BINARY_DIR + " --prefix " +
                                (dir_ / "prefix").string() + " >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    // Moved after the install, so a path fixed at install time would now point to nothing; only a
    // search that starts from the program still finds the assets.
    fs::rename(dir_ / "prefix", dir_ / "copied");
    const std::string copied = (dir_ / "copied" / "bin" / "quillfen").string();
    // A folder with a single scene that exists nowhere else in this test, so loading Mine proves
    // that --assets was followed.
    fs::create_directories(dir_ / "mine" / "scenes");
    std::ofstream(dir_ / "mine" / "scenes" / "Mine.json") << R"({"objects": []})";
    fs::create_directories(dir_ / "elsewhere");
    // An empty working folder, so assets cannot be found by a path relative to it. The text ends
    // in "&&" because runProgram puts it straight before the program.
    const std::string elsewhere = "cd '" + (dir_ / "elsewhere").string() + "' &&";

    struct Case {
        std::string program, args, scene;
    };
    for (const Case& c : {Case{QUILLFEN_BINARY_DIR "/quillfen", "--scene A1", "A1"}, Case{copied, "--scene A1", "A1"},
                          Case{copied, "--scene Mine --assets " + (dir_ / "mine").string(), "Mine"}}) {
        const ProgramRun r = runProgram("--headless --data-dir " + (dir_ / "data").string() + " " + c.args + " --frames 5 --trace",
                                        elsewhere, c.program);
        EXPECT_EQ(r.code, 0) << c.program << " " << c.args << ": " << r.err;
        // Checks the scene by name in the trace, as an exit code of 0 alone would not tell which
        // one was loaded.
        EXPECT_THAT(r.out, ::testing::HasSubstr(R"({"event":"scene_loaded","frame":0,"scene":")" + c.scene + "\"}"))
            << c.program << " " << c.args;
    }
}

}  // namespace

}  // namespace qf

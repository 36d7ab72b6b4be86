#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "NrbfBytes.h"
#include "progress/SaveFileReader.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveFileWriter.h"
#include "progress/SaveLoad.h"

namespace qf {

namespace fs = std::filesystem;

namespace {

// Counts the syncs and the renames, in order; optionally holds the first sync until released, or
// kills the process at one step of a save, as pulling the battery would.
class WatchedFiles : public SaveFileSystem {
public:
    enum class Kill { None, MidWrite, AtSync, BeforeRename, AfterRename };
    Kill kill = Kill::None;
    int syncs = 0;
    std::vector<std::string> renamed;
    std::promise<void> release;  // holds the first sync while `hold`
    bool hold = false;

protected:
    ssize_t writeSome(int fd, const void* buffer, std::size_t size) override {
        if (kill == Kill::MidWrite) {
            SaveFileSystem::writeSome(fd, buffer, size / 2);
            ::kill(::getpid(), SIGKILL);
        }
        return SaveFileSystem::writeSome(fd, buffer, size);
    }
    int syncFile(int fd) override {
        if (hold && syncs == 0) release.get_future().wait();
        if (kill == Kill::AtSync || (kill == Kill::AfterRename && !renamed.empty())) ::kill(::getpid(), SIGKILL);
        ++syncs;
        return SaveFileSystem::syncFile(fd);
    }
    int renameFile(const char* from, const char* to) override {
        if (kill == Kill::BeforeRename) ::kill(::getpid(), SIGKILL);
        renamed.push_back(fs::path(to).filename().string());
        return SaveFileSystem::renameFile(from, to);
    }
};

// Fails one step of a save, as a full disk or a crash would.
class FaultyFiles : public SaveFileSystem {
public:
    enum class Step { None, Write, Sync, Close, Rename };
    Step failAt = Step::None;
    std::size_t bytesBeforeFull = 100;  // for Step::Write: the disk fills up after this many bytes

protected:
    ssize_t writeSome(int fd, const void* buffer, std::size_t size) override {
        if (failAt != Step::Write) return SaveFileSystem::writeSome(fd, buffer, size);
        if (bytesBeforeFull == 0) {
            errno = ENOSPC;
            return -1;
        }
        std::size_t n = std::min(size, bytesBeforeFull);
        bytesBeforeFull -= n;
        return SaveFileSystem::writeSome(fd, buffer, n);
    }
    int syncFile(int fd) override { return fail(Step::Sync) ? -1 : SaveFileSystem::syncFile(fd); }
    int closeFile(int fd) override {
        int r = SaveFileSystem::closeFile(fd);
        return fail(Step::Close) ? -1 : r;
    }
    int renameFile(const char* from, const char* to) override {
        return fail(Step::Rename) ? -1 : SaveFileSystem::renameFile(from, to);
    }

private:
    bool fail(Step step) {
        if (failAt != step) return false;
        errno = EIO;
        return true;
    }
};

class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quillfen-saveload-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        SaveLoad::resetStore();
        SaveLoad::setDataFolder(dir.string());
        SaveLoad::onFileSaved = [this](const std::string& path) { saved.push_back(path); };
        SaveLoad::onSaveFailed = [this](const std::string& path, const std::string&) { failed.push_back(path); };
        SaveLoad::onNotice = [this](const std::string& line) { notices.push_back(line); };
    }
    void TearDown() override {
        SaveLoad::resetStore();
        fs::remove_all(dir);
    }

    std::string path(const char* name) const { return (dir / name).string(); }
    void put(const char* name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           std::streamsize(bytes.size()));
    }
    // What the folder holds once the saves made so far are written.
    std::vector<std::uint8_t> bytes(const char* name) const {
        SaveLoad::finishWrites();
        return readBytes(path(name));
    }
    std::vector<std::string> files() const {
        SaveLoad::finishWrites();
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::vector<std::string> saved;
    std::vector<std::string> failed;
    std::vector<std::string> notices;
};

// A death test's child runs the test again from its start in a fresh process; the folder made by
// the parent reaches it through the environment.
std::string folderSharedWithChild() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (const char* inherited = std::getenv("QUILLFEN_TEST_FOLDER")) return inherited;
    std::string pattern = (fs::temp_directory_path() / "quillfen-child-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    setenv("QUILLFEN_TEST_FOLDER", pattern.c_str(), 1);
    return pattern;
}

Partida partidaWith(int estrellas) {
    Partida p;
    for (auto* niveles : {&p.mundo1.Niveles, &p.mundo2.Niveles, &p.mundo3.Niveles})
        for (Niveles& n : *niveles) n.estrellas = estrellas;
    return p;
}

TEST_F(SaveLoadTest, FirstStartLoadsNothingAndAWinCreatesOnlyTheProgressFile) {
    SaveLoad::Load();
    SaveLoad::LoadConfigGeneral();
    SaveLoad::LoadPlayer();
    EXPECT_EQ(SaveLoad::partida, Partida());
    EXPECT_EQ(SaveLoad::getCantidadEstrellas(), 0);
    EXPECT_TRUE(files().empty());

    SaveLoad::partida.mundo1.Niveles[0].estrellas = 2;
    SaveLoad::Save();
    EXPECT_EQ(files(), std::vector<std::string>{"Partida.Quillfen"});
    EXPECT_EQ(saved, std::vector<std::string>{path("Partida.Quillfen")});
    EXPECT_EQ(bytes("Partida.Quillfen"), qf::write(SaveLoad::partida));
}

TEST_F(SaveLoadTest, LoadReplacesMemoryWithTheFile) {
    SaveLoad::partida.player = 3;
    SaveLoad::configGeneral.sonido = false;
    SaveLoad::players.Playes[4].desbloqueado = true;
    SaveLoad::Save();
    SaveLoad::SaveConfigGeneral();
    SaveLoad::SavePlayer();
    Partida savedPartida = SaveLoad::partida;

    SaveLoad::partida = partidaWith(3);  // a change never saved is lost on the next load
    SaveLoad::configGeneral = ConfigGeneral();
    SaveLoad::players = Players();
    SaveLoad::Load();
    SaveLoad::LoadConfigGeneral();
    SaveLoad::LoadPlayer();
    EXPECT_EQ(SaveLoad::partida, savedPartida);
    EXPECT_FALSE(SaveLoad::configGeneral.sonido);
    EXPECT_TRUE(SaveLoad::players.Playes[4].desbloqueado);
}

TEST_F(SaveLoadTest, LoadsThePeersFiles) {
    for (const char* name : {"Partida.Quillfen", "Players.Quillfen", "ConfigGeneral.Quillfen"})
        fs::copy_file(fixture(std::string("nrbf/net-varied/") + name), dir / name);
    SaveLoad::Load();
    SaveLoad::LoadPlayer();
    SaveLoad::LoadConfigGeneral();
    EXPECT_EQ(SaveLoad::partida.player, 4);
    EXPECT_EQ(SaveLoad::partida.mundo1.Nombre, "Mundo ñandú ☃");
    EXPECT_EQ(SaveLoad::getCantidadEstrellas(), 6);
    EXPECT_TRUE(SaveLoad::players.Playes[2].desbloqueado);
    EXPECT_EQ(SaveLoad::configGeneral.vecesGanados, 5);
}

TEST_F(SaveLoadTest, FailedLoadLeavesMemoryUnchanged) {
    std::vector<std::uint8_t> good = qf::write(partidaWith(1));
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + 812);
    std::vector<std::vector<std::uint8_t>> broken = {{}, cut, qf::write(Players()),
                                                     qf::write(ConfigGeneral())};
    SaveLoad::partida = partidaWith(2);
    for (const auto& bytes : broken) {
        put("Partida.Quillfen", bytes);
        SaveLoad::Load();
        EXPECT_EQ(SaveLoad::partida, partidaWith(2)) << bytes.size() << " bytes";
    }
    // Something other than a file at the path.
    fs::remove(path("Partida.Quillfen"));
    fs::create_directory(path("Partida.Quillfen"));
    SaveLoad::Load();
    EXPECT_EQ(SaveLoad::partida, partidaWith(2));
}

TEST_F(SaveLoadTest, LeftoverTemporaryFileIsNeverTakenForASaveAndGoesAtTheNextBoot) {
    put("Partida.Quillfen.tmp", qf::write(partidaWith(3)));
    SaveLoad::Load();
    EXPECT_EQ(SaveLoad::partida, Partida());

    put("Partida.Quillfen", qf::write(partidaWith(1)));
    SaveLoad::Load();
    EXPECT_EQ(SaveLoad::partida, partidaWith(1));

    SaveLoad::Save();  // replaces the leftover and leaves no temporary file behind
    EXPECT_EQ(files(), std::vector<std::string>{"Partida.Quillfen"});

    // A killed save leaves its temporary file; the next start of the store removes every such
    // file, not only at that file's next save.
    for (const char* name : {"Partida.Quillfen.tmp", "Players.Quillfen.tmp", "ConfigGeneral.Quillfen.tmp"})
        put(name, {1, 2, 3});
    SaveLoad::setDataFolder(dir.string());
    EXPECT_EQ(files(), std::vector<std::string>{"Partida.Quillfen"});
}

TEST_F(SaveLoadTest, FailedSaveKeepsTheOldFile) {
    SaveLoad::partida = partidaWith(1);
    SaveLoad::Save();
    std::vector<std::uint8_t> old = bytes("Partida.Quillfen");
    saved.clear();

    FaultyFiles faulty;
    SaveLoad::setFileSystem(&faulty);
    SaveLoad::partida = partidaWith(3);
    using Step = FaultyFiles::Step;
    for (Step step : {Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        faulty.failAt = step;
        faulty.bytesBeforeFull = 812;  // the disk fills up midway through the file
        SaveLoad::Save();
        EXPECT_EQ(bytes("Partida.Quillfen"), old) << int(step);
        EXPECT_EQ(files(), std::vector<std::string>{"Partida.Quillfen"}) << int(step);
        EXPECT_EQ(SaveLoad::partida, partidaWith(3)) << int(step);
    }
    EXPECT_TRUE(saved.empty());
    // Each failure says so once and names the file.
    EXPECT_EQ(failed, std::vector<std::string>(4, path("Partida.Quillfen")));
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0], "could not save Partida.Quillfen (write: No space left on device)");
    EXPECT_EQ(notices[3], "could not save Partida.Quillfen (rename: Input/output error)");

    SaveLoad::Load();  // the old save is still whole
    EXPECT_EQ(SaveLoad::partida, partidaWith(1));

    faulty.failAt = Step::None;
    SaveLoad::partida = partidaWith(3);
    SaveLoad::Save();
    SaveLoad::partida = Partida();
    SaveLoad::Load();
    EXPECT_EQ(SaveLoad::partida, partidaWith(3));
}

// The player's damaged progress stays recoverable by hand: the first save puts the file that did
// not read aside instead of over it, and says so once.
TEST_F(SaveLoadTest, UnreadableFileIsKeptAsideBeforeTheFirstSaveReplacesIt) {
    std::vector<std::uint8_t> good = qf::write(partidaWith(1));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* why;
    };
    const Case cases[] = {
        {"truncated", {good.begin(), good.begin() + 812}, "truncated at byte 812"},
        {"wrong root class", qf::write(Players()), "root: object 1 is a 'Players', not a Partida"},
        {"broken record", [&] {
             auto b = good;
             b[b.size() - 1] = 0x2A;  // MessageEnd turned into an unknown record
             return b;
         }(), "unknown record type 0x2A"},
    };
    for (const Case& c : cases) {
        notices.clear();
        put("Partida.Quillfen", c.bytes);
        SaveLoad::partida = Partida();
        SaveLoad::Load();
        EXPECT_EQ(SaveLoad::partida, Partida()) << c.what;  // the silent fallback stays
        EXPECT_TRUE(notices.empty()) << c.what;

        SaveLoad::partida.mundo1.Niveles[0].estrellas = 3;  // a win on the defaults
        SaveLoad::Save();
        SaveLoad::Save();
        EXPECT_EQ(files(), (std::vector<std::string>{"Partida.Quillfen", "Partida.Quillfen.bad"})) << c.what;
        EXPECT_EQ(bytes("Partida.Quillfen.bad"), c.bytes) << c.what;  // the most recent one
        EXPECT_EQ(bytes("Partida.Quillfen"), qf::write(SaveLoad::partida)) << c.what;
        ASSERT_EQ(notices.size(), 1u) << c.what;
        EXPECT_THAT(notices[0], ::testing::StartsWith("Partida.Quillfen could not be read (")) << c.what;
        EXPECT_THAT(notices[0], ::testing::HasSubstr(c.why)) << c.what;
        EXPECT_THAT(notices[0], ::testing::EndsWith("); kept as Partida.Quillfen.bad")) << c.what;
    }

    // A file that read, or no file at all, is replaced as before.
    SaveLoad::Load();
    SaveLoad::Save();
    fs::remove(path("Partida.Quillfen"));
    SaveLoad::Load();
    SaveLoad::Save();
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(bytes("Partida.Quillfen.bad"), cases[2].bytes);
}

// When the damaged file cannot be moved aside, the save does not happen rather than destroy it.
TEST_F(SaveLoadTest, SaveFailsWhenTheUnreadableFileCannotBeKeptAside) {
    put("Partida.Quillfen", {0, 1, 2});
    fs::create_directory(path("Partida.Quillfen.bad"));
    put("Partida.Quillfen.bad/x", {1});  // a folder that is not empty is never renamed over
    SaveLoad::Load();
    SaveLoad::Save();
    EXPECT_EQ(bytes("Partida.Quillfen"), (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(failed, std::vector<std::string>{path("Partida.Quillfen")});
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0], ::testing::StartsWith("could not save Partida.Quillfen (keep aside: "));
}

// Past the file-size limit the kernel would kill the process; the save fails like a full disk.
TEST(SaveLoadDeathTest, FileSizeLimitFailsTheSaveAndTheGameGoesOn) {
    const std::string pattern = folderSharedWithChild();
    const std::string file = pattern + SaveLoad::kPartidaFile;
    {
        std::ofstream(file, std::ios::binary) << "old";
    }
    auto saveOverTheLimit = [&] {
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = 512;
        setrlimit(RLIMIT_FSIZE, &limit);
        SaveLoad::setDataFolder(pattern);
        int failures = 0;
        SaveLoad::onSaveFailed = [&](const std::string&, const std::string&) { ++failures; };
        SaveLoad::Save();  // about 4 kilobytes
        SaveLoad::finishWrites();
        std::exit(failures == 1 ? 0 : 1);
    };
    EXPECT_EXIT(saveOverTheLimit(), ::testing::ExitedWithCode(0),
                "could not save Partida.Quillfen \\(write: File too large\\)");
    EXPECT_EQ(readBytes(file), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    fs::remove_all(pattern);
    unsetenv("QUILLFEN_TEST_FOLDER");
}

// A save costs its caller the encoding only: the writer thread writes, syncs and renames, and the
// next load waits for it.
TEST_F(SaveLoadTest, SaveReturnsBeforeTheDiskAndALoadWaitsForIt) {
    WatchedFiles held;
    held.hold = true;
    SaveLoad::setFileSystem(&held);
    SaveLoad::partida = partidaWith(2);
    SaveLoad::Save();  // the writer now waits in the sync of the temporary file
    SaveLoad::partida = partidaWith(3);  // changes after the save are not in it
    EXPECT_FALSE(fs::exists(path("Partida.Quillfen")));
    EXPECT_TRUE(saved.empty());
    std::thread disk([&] { held.release.set_value(); });
    SaveLoad::Load();
    disk.join();
    EXPECT_EQ(SaveLoad::partida, partidaWith(2));
    EXPECT_EQ(saved, std::vector<std::string>{path("Partida.Quillfen")});
}

// A win saves the progress and the settings: written in that order, each synced, one folder sync.
TEST_F(SaveLoadTest, FilesSavedTogetherShareOneFolderSync) {
    WatchedFiles watched;
    SaveLoad::setFileSystem(&watched);
    {
        SaveLoad::Together win;
        SaveLoad::Save();
        SaveLoad::SaveConfigGeneral();
        SaveLoad::partida = partidaWith(1);
        SaveLoad::Save();  // the later save of a file replaces the earlier one in the job
    }
    SaveLoad::finishWrites();
    EXPECT_EQ(watched.renamed, (std::vector<std::string>{"Partida.Quillfen", "ConfigGeneral.Quillfen"}));
    EXPECT_EQ(watched.syncs, 3);
    EXPECT_EQ(bytes("Partida.Quillfen"), qf::write(partidaWith(1)));

    watched.syncs = 0;
    SaveLoad::Save();
    SaveLoad::SaveConfigGeneral();
    SaveLoad::finishWrites();
    EXPECT_EQ(watched.syncs, 4);  // apart, each save syncs the folder
}

// A process killed in the middle of a background save leaves the old file or the new one, and
// its next start removes the temporary file.
TEST(SaveLoadDeathTest, KillDuringABackgroundSaveLeavesTheOldOrTheNewFile) {
    const std::string folder = folderSharedWithChild();
    const std::string file = folder + SaveLoad::kPartidaFile;
    using Kill = WatchedFiles::Kill;
    const std::pair<Kill, bool> cases[] = {
        {Kill::MidWrite, false}, {Kill::AtSync, false}, {Kill::BeforeRename, false}, {Kill::AfterRename, true}};
    for (const auto& [kill, newFile] : cases) {
        {
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(qf::write(partidaWith(1)).data()),
                                                        std::streamsize(qf::write(partidaWith(1)).size()));
        }
        auto saveAndDie = [&, kill = kill] {
            WatchedFiles dying;
            dying.kill = kill;
            SaveLoad::setDataFolder(folder);
            SaveLoad::setFileSystem(&dying);
            SaveLoad::partida = partidaWith(3);
            SaveLoad::Save();
            SaveLoad::finishWrites();
            std::exit(0);
        };
        EXPECT_EXIT(saveAndDie(), ::testing::KilledBySignal(SIGKILL), "") << int(kill);
        EXPECT_EQ(readBytes(file), qf::write(newFile ? partidaWith(3) : partidaWith(1))) << int(kill);

        SaveLoad::resetStore();
        SaveLoad::setDataFolder(folder);  // the next start
        EXPECT_FALSE(fs::exists(file + ".tmp")) << int(kill);
        SaveLoad::Load();
        EXPECT_EQ(SaveLoad::partida, newFile ? partidaWith(3) : partidaWith(1)) << int(kill);
        SaveLoad::resetStore();
    }
    fs::remove_all(folder);
    unsetenv("QUILLFEN_TEST_FOLDER");
}

// Leaving the process (quit, window closed, back key from the main menu) waits for the writes.
TEST(SaveLoadDeathTest, ExitWithAPendingWriteFinishesIt) {
    const std::string folder = folderSharedWithChild();
    auto saveAndExit = [&] {
        static WatchedFiles held;  // outlives the writer, which finishes at exit
        held.hold = true;
        SaveLoad::setDataFolder(folder);
        SaveLoad::setFileSystem(&held);
        SaveLoad::partida = partidaWith(2);
        SaveLoad::Save();
        // Runs during the exit, before the writer's end: the sync is held until the exit is under way.
        std::atexit([] { held.release.set_value(); });
        std::exit(0);
    };
    EXPECT_EXIT(saveAndExit(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readBytes(folder + SaveLoad::kPartidaFile), qf::write(partidaWith(2)));
    fs::remove_all(folder);
    unsetenv("QUILLFEN_TEST_FOLDER");
}

TEST_F(SaveLoadTest, ResetWritesAndReadsBackTheDefaults) {
    SaveLoad::partida = partidaWith(3);
    SaveLoad::players.Playes[5].desbloqueado = true;
    SaveLoad::configGeneral = {false, false, 9, true};
    SaveLoad::Save();
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::partida, Partida());
    EXPECT_EQ(SaveLoad::players, Players());
    EXPECT_EQ(SaveLoad::configGeneral, ConfigGeneral());
    EXPECT_EQ(files(), (std::vector<std::string>{"ConfigGeneral.Quillfen", "Partida.Quillfen", "Players.Quillfen"}));
    EXPECT_EQ(bytes("Partida.Quillfen"), qf::write(Partida()));
    EXPECT_EQ(bytes("Players.Quillfen"), qf::write(Players()));
    EXPECT_EQ(bytes("ConfigGeneral.Quillfen"), qf::write(ConfigGeneral()));
    EXPECT_EQ(saved.size(), 4u);  // the first save, then the three files of the reset
}

TEST_F(SaveLoadTest, StarTotal) {
    SaveLoad::partida = partidaWith(3);
    EXPECT_EQ(SaveLoad::getCantidadEstrellas(), 225);
    // A loaded file is taken as stored; a total beyond int32 saturates instead of overflowing.
    SaveLoad::partida = partidaWith(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(SaveLoad::getCantidadEstrellas(), std::numeric_limits<std::int32_t>::max());
    SaveLoad::partida = partidaWith(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(SaveLoad::getCantidadEstrellas(), std::numeric_limits<std::int32_t>::min());
}

}  // namespace

}  // namespace qf

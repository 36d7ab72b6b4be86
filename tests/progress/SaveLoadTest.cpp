#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "DamagedFiles.h"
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

// Nothing of these reads as a progress file, and there is no backup.
TEST_F(SaveLoadTest, LoadOfWhatCannotBeRecoveredLeavesMemoryUnchanged) {
    std::vector<std::vector<std::uint8_t>> broken = {{}, qf::write(Players()), qf::write(ConfigGeneral())};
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
    EXPECT_EQ(files(), (std::vector<std::string>{"Partida.Quillfen", "Partida.Quillfen.bak"}));

    // A killed save leaves its temporary files; the next start of the store removes every such
    // file, not only at that file's next save.
    for (const char* name : {"Partida.Quillfen.tmp", "Players.Quillfen.tmp", "ConfigGeneral.Quillfen.tmp",
                             "Partida.Quillfen.bak.tmp"})
        put(name, {1, 2, 3});
    SaveLoad::setDataFolder(dir.string());
    EXPECT_EQ(files(), (std::vector<std::string>{"Partida.Quillfen", "Partida.Quillfen.bak"}));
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

// A damaged file gives way to its previous good copy, else to what of it still reads, else the
// game goes on as it was; whatever the player earned in the copy and in the damaged file is kept.
TEST_F(SaveLoadTest, DamagedFileIsRecoveredFromItsBackupThenFromWhatStillReads) {
    Partida older;  // the backup: world 1's first ten levels won with 3 stars
    for (int i = 0; i < 10; ++i) older.mundo1.Niveles[std::size_t(i)] = {i + 1, 1, "A" + std::to_string(i + 1), true, 3};
    older.player = 2;
    Partida newer = older;  // the damaged file: ten more levels won, and world 2 open
    for (int i = 10; i < 20; ++i) newer.mundo1.Niveles[std::size_t(i)] = {i + 1, 1, "A" + std::to_string(i + 1), true, 2};
    newer.mundo2.desbloqueado = true;
    newer.mundo1.Niveles[4].estrellas = 1;  // lower than the backup's: never taken
    newer.player = 5;
    const std::vector<std::uint8_t> live = qf::write(newer);
    const std::vector<std::uint8_t> afterA15(live.begin(), live.begin() + std::ptrdiff_t(after(live, "A15") + 5));
    std::vector<std::uint8_t> flipped = live;
    flipped[after(live, "A13")] = 0x03;  // the open flag of level 13: not a boolean

    auto raised = [](Partida base, const Partida& from, int levels) {
        for (int i = 0; i < levels; ++i) {
            Niveles& n = base.mundo1.Niveles[std::size_t(i)];
            n.desbloqueado |= from.mundo1.Niveles[std::size_t(i)].desbloqueado;
            n.estrellas = std::max(n.estrellas, from.mundo1.Niveles[std::size_t(i)].estrellas);
        }
        base.mundo2.desbloqueado |= from.mundo2.desbloqueado;
        return base;
    };
    auto firstLevelsOf = [](const Partida& from, int levels) {
        Partida p = from;
        for (int i = levels; i < 25; ++i) p.mundo1.Niveles[std::size_t(i)] = Partida().mundo1.Niveles[std::size_t(i)];
        return p;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool backup;
        Partida expected;
        const char* line;
    };
    const Case cases[] = {
        {"emptied", {}, true, older, "is damaged (truncated at byte 0); recovered from Partida.Quillfen.bak"},
        {"end record missing", {live.begin(), live.end() - 1}, true, raised(older, newer, 25),
         "); recovered from Partida.Quillfen.bak and what still reads in it (3 of 3 worlds and 75 of 75 levels)"},
        {"truncated", afterA15, true, raised(older, newer, 15),
         "); recovered from Partida.Quillfen.bak and what still reads in it (3 of 3 worlds and 15 of 75 levels)"},
        {"bit flipped", flipped, true, raised(older, newer, 12), "is damaged (boolean byte 0x03 at byte "},
        {"bit flipped, no backup", flipped, false, firstLevelsOf(newer, 12),
         "); recovered what still reads in it (3 of 3 worlds and 12 of 75 levels)"},
        {"truncated, no backup", afterA15, false, firstLevelsOf(newer, 15), "(3 of 3 worlds and 15 of 75 levels)"},
        {"emptied, no backup", {}, false, Partida(),
         "is damaged (truncated at byte 0); nothing in it reads and Partida.Quillfen.bak is missing: nothing recovered"},
    };
    for (const Case& c : cases) {
        SaveLoad::resetStore();
        SaveLoad::onNotice = [this](const std::string& line) { notices.push_back(line); };
        notices.clear();
        fs::remove_all(dir);
        fs::create_directory(dir);
        put("Partida.Quillfen", c.bytes);
        if (c.backup) put("Partida.Quillfen.bak", qf::write(older));
        SaveLoad::setDataFolder(dir.string());
        SaveLoad::Load();
        EXPECT_EQ(SaveLoad::partida, c.expected) << c.what;
        if (c.backup) {
            EXPECT_EQ(SaveLoad::partida.mundo1.Niveles[4].estrellas, 3) << c.what;
        }
        ASSERT_EQ(notices.size(), 1u) << c.what;
        EXPECT_THAT(notices[0], ::testing::StartsWith("Partida.Quillfen is damaged (")) << c.what;
        EXPECT_THAT(notices[0], ::testing::HasSubstr(c.line)) << c.what;
        SaveLoad::Load();  // told once per damage
        EXPECT_EQ(notices.size(), 1u) << c.what;
    }
    // A backup that does not read either is passed over.
    put("Partida.Quillfen", afterA15);
    put("Partida.Quillfen.bak", {0, 1});
    SaveLoad::resetStore();
    SaveLoad::onNotice = [this](const std::string& line) { notices.push_back(line); };
    SaveLoad::setDataFolder(dir.string());
    SaveLoad::Load();
    EXPECT_EQ(SaveLoad::partida, firstLevelsOf(newer, 15));
    EXPECT_THAT(notices.back(), ::testing::EndsWith("); recovered what still reads in it (3 of 3 worlds and 15 of 75 levels)"));

    // The roster the same way: a character opened in either copy stays open.
    Players backup;
    backup.Playes[1].desbloqueado = true;
    Players damaged;
    damaged.Playes[2].desbloqueado = true;
    std::vector<std::uint8_t> roster = qf::write(damaged);
    roster.pop_back();
    put("Players.Quillfen", roster);
    put("Players.Quillfen.bak", qf::write(backup));
    SaveLoad::LoadPlayer();
    EXPECT_TRUE(SaveLoad::players.Playes[1].desbloqueado && SaveLoad::players.Playes[2].desbloqueado);
    EXPECT_FALSE(SaveLoad::players.Playes[3].desbloqueado);
    EXPECT_THAT(notices.back(), ::testing::EndsWith("; recovered from Players.Quillfen.bak and what still reads in it (6 of 6 characters)"));
}

// The previous file becomes the backup only once the new one is in place, and only if it reads.
TEST_F(SaveLoadTest, SaveKeepsThePreviousGoodFileAsItsBackup) {
    SaveLoad::partida = partidaWith(1);
    SaveLoad::Save();
    EXPECT_EQ(files(), std::vector<std::string>{"Partida.Quillfen"});
    SaveLoad::partida = partidaWith(2);
    SaveLoad::Save();
    SaveLoad::partida = partidaWith(3);
    SaveLoad::Save();
    EXPECT_EQ(bytes("Partida.Quillfen.bak"), qf::write(partidaWith(2)));
    EXPECT_EQ(bytes("Partida.Quillfen"), qf::write(partidaWith(3)));

    // A failed save touches neither.
    FaultyFiles faulty;
    SaveLoad::setFileSystem(&faulty);
    faulty.failAt = FaultyFiles::Step::Rename;
    SaveLoad::partida = farAlong();
    SaveLoad::Save();
    EXPECT_EQ(bytes("Partida.Quillfen.bak"), qf::write(partidaWith(2)));
    EXPECT_EQ(files(), (std::vector<std::string>{"Partida.Quillfen", "Partida.Quillfen.bak"}));
    SaveLoad::setFileSystem(nullptr);

    // A damaged file is kept aside, never taken as the backup.
    std::vector<std::uint8_t> damaged = qf::write(farAlong());
    damaged.resize(3000);
    put("Partida.Quillfen", damaged);
    SaveLoad::Load();
    SaveLoad::Save();
    SaveLoad::Save();  // the file just written is good: the next save takes it as the backup
    EXPECT_EQ(bytes("Partida.Quillfen.bad"), damaged);
    EXPECT_EQ(bytes("Partida.Quillfen.bak"), bytes("Partida.Quillfen"));
    EXPECT_EQ(qf::read<Partida>(bytes("Partida.Quillfen")), SaveLoad::partida);
}

// Every damaged file stays recoverable by hand: the first save over it puts it aside under a name
// no earlier one has, and says so once; only the newest few are kept.
TEST_F(SaveLoadTest, EveryDamagedFileIsKeptAsideBeforeASaveReplacesIt) {
    std::vector<std::uint8_t> good = qf::write(farAlong());
    std::vector<std::vector<std::uint8_t>> damaged;
    for (std::size_t cut = 1000; cut < 1700; cut += 100) damaged.emplace_back(good.begin(), good.begin() + std::ptrdiff_t(cut));
    damaged[1] = qf::write(Players());  // the wrong record: nothing of it is a progress
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        notices.clear();
        put("Partida.Quillfen", damaged[i]);
        SaveLoad::Load();
        SaveLoad::partida.mundo1.Niveles[0].estrellas = 3;  // a win
        SaveLoad::Save();
        SaveLoad::Save();
        ASSERT_EQ(notices.size(), 2u) << i;
        const std::string name = i == 0 ? "Partida.Quillfen.bad" : "Partida.Quillfen." + std::to_string(i + 1) + ".bad";
        EXPECT_THAT(notices[1], ::testing::StartsWith("Partida.Quillfen could not be read (")) << i;
        EXPECT_THAT(notices[1], ::testing::EndsWith("); kept as " + name)) << i;
        EXPECT_EQ(bytes(name.c_str()), damaged[i]) << i;
        if (i == 1) {
            EXPECT_EQ(bytes("Partida.Quillfen.bad"), damaged[0]);  // the first one is still there
        }
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"Partida.Quillfen", "Partida.Quillfen.3.bad", "Partida.Quillfen.4.bad",
                                                 "Partida.Quillfen.5.bad", "Partida.Quillfen.6.bad",
                                                 "Partida.Quillfen.7.bad", "Partida.Quillfen.bak"}));
    EXPECT_EQ(bytes("Partida.Quillfen.3.bad"), damaged[2]);

    // A file that read, or no file at all, is replaced as before.
    notices.clear();
    SaveLoad::Load();
    SaveLoad::Save();
    fs::remove(path("Partida.Quillfen"));
    SaveLoad::Load();
    SaveLoad::Save();
    EXPECT_TRUE(notices.empty());
}

// When the damaged file cannot be moved aside, the save does not happen rather than destroy it.
TEST_F(SaveLoadTest, SaveFailsWhenTheUnreadableFileCannotBeKeptAside) {
    put("Partida.Quillfen", {0, 1, 2});
    SaveLoad::Load();
    notices.clear();
    FaultyFiles faulty;
    faulty.failAt = FaultyFiles::Step::Rename;
    SaveLoad::setFileSystem(&faulty);
    SaveLoad::Save();
    EXPECT_EQ(bytes("Partida.Quillfen"), (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(failed, std::vector<std::string>{path("Partida.Quillfen")});
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "could not save Partida.Quillfen (keep aside: Input/output error)");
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

// Saves given while the disk is slow are written first in, first out: a newer save of a file
// never lands under an older one, and the others keep their place.
TEST_F(SaveLoadTest, SavesWaitingForASlowDiskAreWrittenInTheOrderGiven) {
    WatchedFiles slow;
    slow.hold = true;
    SaveLoad::setFileSystem(&slow);
    SaveLoad::partida = partidaWith(1);
    SaveLoad::Save();  // held in its sync
    SaveLoad::SaveConfigGeneral();
    SaveLoad::partida = partidaWith(2);
    SaveLoad::Save();
    SaveLoad::SavePlayer();
    slow.release.set_value();
    SaveLoad::finishWrites();
    std::erase_if(slow.renamed, [](const std::string& name) { return name.ends_with(".bak"); });
    EXPECT_EQ(slow.renamed, (std::vector<std::string>{"Partida.Quillfen", "ConfigGeneral.Quillfen", "Partida.Quillfen",
                                                      "Players.Quillfen"}));
    EXPECT_EQ(bytes("Partida.Quillfen"), qf::write(partidaWith(2)));
    EXPECT_EQ(saved, (std::vector<std::string>{path("Partida.Quillfen"), path("ConfigGeneral.Quillfen"),
                                               path("Partida.Quillfen"), path("Players.Quillfen")}));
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
        // The backup is the previous good file once the new one is in place, and absent before.
        EXPECT_EQ(fs::exists(file + ".bak"), newFile) << int(kill);
        if (newFile) {
            EXPECT_EQ(readBytes(file + ".bak"), qf::write(partidaWith(1))) << int(kill);
        }

        SaveLoad::resetStore();
        SaveLoad::setDataFolder(folder);  // the next start
        EXPECT_FALSE(fs::exists(file + ".tmp")) << int(kill);
        EXPECT_FALSE(fs::exists(file + ".bak.tmp")) << int(kill);
        fs::remove(file + ".bak");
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
    SaveLoad::Save();
    SaveLoad::finishWrites();
    EXPECT_TRUE(fs::exists(path("Partida.Quillfen.bak")));
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::partida, Partida());
    EXPECT_EQ(SaveLoad::players, Players());
    EXPECT_EQ(SaveLoad::configGeneral, ConfigGeneral());
    EXPECT_EQ(files(), (std::vector<std::string>{"ConfigGeneral.Quillfen", "Partida.Quillfen", "Players.Quillfen"}));
    EXPECT_EQ(bytes("Partida.Quillfen"), qf::write(Partida()));
    EXPECT_EQ(bytes("Players.Quillfen"), qf::write(Players()));
    EXPECT_EQ(bytes("ConfigGeneral.Quillfen"), qf::write(ConfigGeneral()));
    EXPECT_EQ(saved.size(), 5u);  // the first saves, then the three files of the reset
    // No backup brings the erased progress back: the files hold the defaults and nothing else.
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

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "NrbfBytes.h"
#include "progress/SaveFileReader.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveFileWriter.h"
#include "progress/SaveLoad.h"

namespace qf {

namespace fs = std::filesystem;

namespace {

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
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::vector<std::string> saved;
};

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
    EXPECT_EQ(readBytes(path("Partida.Quillfen")), qf::write(SaveLoad::partida));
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

TEST_F(SaveLoadTest, LeftoverTemporaryFileIsNeverTakenForASave) {
    put("Partida.Quillfen.tmp", qf::write(partidaWith(3)));
    SaveLoad::Load();
    EXPECT_EQ(SaveLoad::partida, Partida());

    put("Partida.Quillfen", qf::write(partidaWith(1)));
    SaveLoad::Load();
    EXPECT_EQ(SaveLoad::partida, partidaWith(1));

    SaveLoad::Save();  // replaces the leftover and leaves no temporary file behind
    EXPECT_EQ(files(), std::vector<std::string>{"Partida.Quillfen"});
}

TEST_F(SaveLoadTest, FailedSaveKeepsTheOldFile) {
    SaveLoad::partida = partidaWith(1);
    SaveLoad::Save();
    std::vector<std::uint8_t> old = readBytes(path("Partida.Quillfen"));
    saved.clear();

    FaultyFiles faulty;
    SaveLoad::setFileSystem(&faulty);
    SaveLoad::partida = partidaWith(3);
    using Step = FaultyFiles::Step;
    for (Step step : {Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        faulty.failAt = step;
        faulty.bytesBeforeFull = 812;  // the disk fills up midway through the file
        SaveLoad::Save();
        EXPECT_EQ(readBytes(path("Partida.Quillfen")), old) << int(step);
        EXPECT_EQ(files(), std::vector<std::string>{"Partida.Quillfen"}) << int(step);
        EXPECT_EQ(SaveLoad::partida, partidaWith(3)) << int(step);
    }
    EXPECT_TRUE(saved.empty());

    SaveLoad::Load();  // the old save is still whole
    EXPECT_EQ(SaveLoad::partida, partidaWith(1));

    faulty.failAt = Step::None;
    SaveLoad::partida = partidaWith(3);
    SaveLoad::Save();
    SaveLoad::partida = Partida();
    SaveLoad::Load();
    EXPECT_EQ(SaveLoad::partida, partidaWith(3));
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
    EXPECT_EQ(readBytes(path("Partida.Quillfen")), qf::write(Partida()));
    EXPECT_EQ(readBytes(path("Players.Quillfen")), qf::write(Players()));
    EXPECT_EQ(readBytes(path("ConfigGeneral.Quillfen")), qf::write(ConfigGeneral()));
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

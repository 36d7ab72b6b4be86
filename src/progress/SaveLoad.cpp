#include "progress/SaveLoad.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "progress/SaveFileReader.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveFileWriter.h"

namespace qf {

namespace {

std::string dataFolder;
SaveFileSystem* fileLayer = nullptr;  // the real one

SaveFileSystem& files() { return fileLayer ? *fileLayer : SaveFileSystem::real(); }

template <class R>
void saveRecord(const R& record, const char* fileName) {
    if (dataFolder.empty()) return;
    std::string path = dataFolder + fileName;
    if (files().replaceFile(path, qf::write(record)) && SaveLoad::onFileSaved) SaveLoad::onFileSaved(path);
}

template <class R>
void loadRecord(R& record, const char* fileName) {
    if (dataFolder.empty()) return;
    std::vector<std::uint8_t> bytes;
    if (files().readFile(dataFolder + fileName, bytes) != SaveFileSystem::ReadResult::Ok) return;
    qf::readInto(bytes, record);
}

template <class List>
std::int64_t sumEstrellas(const List& niveles) {
    std::int64_t sum = 0;
    for (const auto& nivel : niveles) sum += nivel.estrellas;
    return sum;
}

}  // namespace

void SaveLoad::Save() { saveRecord(partida, kPartidaFile); }
void SaveLoad::Load() { loadRecord(partida, kPartidaFile); }
void SaveLoad::SavePlayer() { saveRecord(players, kPlayersFile); }
void SaveLoad::LoadPlayer() { loadRecord(players, kPlayersFile); }
void SaveLoad::SaveConfigGeneral() { saveRecord(configGeneral, kConfigGeneralFile); }
void SaveLoad::LoadConfigGeneral() { loadRecord(configGeneral, kConfigGeneralFile); }

std::int32_t SaveLoad::getCantidadEstrellas() {
    // A loaded file is taken as stored, so its counts may be anything: sum wide and saturate.
    std::int64_t total = sumEstrellas(partida.mundo1.Niveles) + sumEstrellas(partida.mundo2.Niveles) +
                         sumEstrellas(partida.mundo3.Niveles);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void SaveLoad::Reset() {
    partida = Partida();
    players = Players();
    configGeneral = ConfigGeneral();
    SaveConfigGeneral();
    LoadConfigGeneral();
    Save();
    Load();
    SavePlayer();
    LoadPlayer();
}

void SaveLoad::setDataFolder(const std::string& path) { dataFolder = path; }

void SaveLoad::setFileSystem(SaveFileSystem* fileSystem) {
    fileLayer = fileSystem;
}

void SaveLoad::resetStore() {
    partida = Partida();
    players = Players();
    configGeneral = ConfigGeneral();
    dataFolder.clear();
    fileLayer = nullptr;
    onFileSaved = nullptr;
}

}  // namespace qf

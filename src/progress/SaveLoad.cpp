#include "progress/SaveLoad.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "progress/KeepEarned.h"
#include "progress/SaveFileReader.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveFileWriter.h"
#include "progress/SaveWriter.h"
#include "progress/StartingValues.h"

namespace qf {

namespace {

std::string dataFolder;
SaveFileSystem* fileLayer = nullptr;  // the real one

// Files that exist but did not read at their last load, by name: why, and whether the recovery
// has been told (once per damage, however often the file is loaded).
struct Damage {
    std::string why;
    bool told = false;
};
std::map<std::string, Damage> unreadable;

constexpr const char* kAllFiles[] = {SaveLoad::kPartidaFile, SaveLoad::kPlayersFile, SaveLoad::kConfigGeneralFile};

SaveFileSystem& files() { return fileLayer ? *fileLayer : SaveFileSystem::real(); }

SaveWriter& writer() {
    SaveFileSystem::real();  // made first, so that it outlives the writer's last job at exit
    static SaveWriter w;
    return w;
}

// Off during a reset: the progress erased must not come back from a backup.
bool keepingBackups = true;

// Saves made inside a SaveLoad::Together, waiting to go to the writer as one job.
int togetherDepth = 0;
std::vector<SaveWriter::File> gathered;

const StartingValues starting{dataFolder, fileLayer, unreadable, keepingBackups, togetherDepth, gathered};

// "Partida.Quillfen" for "/Partida.Quillfen" or ".../Partida.Quillfen".
std::string shown(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

void notice(const std::string& line) {
    if (SaveLoad::onNotice) SaveLoad::onNotice(line);
    else std::cerr << "quillfen: " << line << std::endl;
}

void saveFailed(const std::string& path, const std::string& why) {
    notice("could not save " + shown(path) + " (" + why + ")");
    if (SaveLoad::onSaveFailed) SaveLoad::onSaveFailed(path, why);
}

void submitGathered() {
    if (!gathered.empty()) writer().write(files(), std::exchange(gathered, {}));
}

void report(const std::vector<SaveWriter::Outcome>& outcomes) {
    for (const SaveWriter::Outcome& o : outcomes) {
        if (!o.saved) saveFailed(o.path, o.why);
        else if (SaveLoad::onFileSaved) SaveLoad::onFileSaved(o.path);
    }
}

// Before the first save over a file that did not read, the file is moved aside; if that fails the
// save does not happen, so nothing the player might recover is lost.
bool keepAsideIfUnreadable(const char* fileName, std::string& why) {
    auto it = unreadable.find(fileName);
    if (it == unreadable.end()) return true;
    using Aside = SaveFileSystem::AsideResult;
    std::string keptAs;
    Aside result = files().keepAside(dataFolder + fileName, &keptAs, &why);
    if (result == Aside::Failed) return false;
    if (result == Aside::Kept)
        notice(shown(fileName) + " could not be read (" + it->second.why + "); kept as " + shown(keptAs));
    unreadable.erase(it);
    return true;
}

template <class R>
bool reads(std::span<const std::uint8_t> bytes) {
    return qf::read<R>(bytes).has_value();
}

// Encodes now, so that later changes to the record are not saved; the writer does the rest.
template <class R>
void saveRecord(const R& record, const char* fileName) {
    if (dataFolder.empty()) return;
    std::string why;
    if (!keepAsideIfUnreadable(fileName, why)) return saveFailed(dataFolder + fileName, why);
    SaveWriter::File file{dataFolder + fileName, qf::write(record), keepingBackups ? reads<R> : nullptr};
    if (togetherDepth == 0) return writer().write(files(), {std::move(file)});
    auto same = std::find_if(gathered.begin(), gathered.end(), [&](const auto& f) { return f.path == file.path; });
    if (same != gathered.end()) *same = std::move(file);
    else gathered.push_back(std::move(file));
}

// A file that does not read gives way to its backup if that reads, else to what of it still
// reads, with what the player earned in either kept; with neither the record stays as it was.
template <class R>
void recover(R& record, const char* fileName, const std::vector<std::uint8_t>* damaged, const std::string& why) {
    const std::string backupName = shown(SaveFileSystem::backupPath(fileName));
    std::vector<std::uint8_t> bytes;
    std::optional<R> backup;
    const auto backupRead = files().readFile(SaveFileSystem::backupPath(dataFolder + fileName), bytes);
    if (backupRead == SaveFileSystem::ReadResult::Ok) backup = qf::read<R>(bytes);
    std::optional<Salvaged<R>> salvaged;
    if (damaged) salvaged = qf::salvage<R>(*damaged);

    std::string from;
    if (backup) {
        record = std::move(*backup);
        from = "recovered from " + backupName;
        if (salvaged && keepEarned(record, salvaged->record))
            from += " and what still reads in it (" + salvaged->kept + ")";
    } else if (salvaged) {
        record = std::move(salvaged->record);
        from = "recovered what still reads in it (" + salvaged->kept + ")";
    } else {
        from = "nothing in it reads and " + backupName +
               (backupRead == SaveFileSystem::ReadResult::Missing ? " is missing" : " does not read") +
               ": nothing recovered";
    }
    Damage& damage = unreadable[fileName];
    damage.why = why;
    if (!std::exchange(damage.told, true)) notice(shown(fileName) + " is damaged (" + why + "); " + from);
}

template <class R>
void loadRecord(R& record, const char* fileName) {
    if (dataFolder.empty()) return;
    SaveLoad::finishWrites();  // read what was saved
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (files().readFile(dataFolder + fileName, bytes, &why)) {
        case SaveFileSystem::ReadResult::Missing:
            unreadable.erase(fileName);
            return;
        case SaveFileSystem::ReadResult::Failed:
            return recover(record, fileName, nullptr, why);
        case SaveFileSystem::ReadResult::Ok:
            if (qf::readInto(bytes, record, &why)) unreadable.erase(fileName);
            else recover(record, fileName, &bytes, why);
    }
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
    finishWrites();
    if (!dataFolder.empty())
        for (const char* name : kAllFiles) files().removeBackup(dataFolder + name);
    keepingBackups = false;
    struct Restore {
        ~Restore() { keepingBackups = true; }
    } restore;
    SaveConfigGeneral();
    LoadConfigGeneral();
    Save();
    Load();
    SavePlayer();
    LoadPlayer();
}

void SaveLoad::finishWrites() {
    submitGathered();
    writer().finish();
    report(writer().takeOutcomes());
}

void SaveLoad::reportWrites() { report(writer().takeOutcomes()); }

SaveLoad::Together::Together() { ++togetherDepth; }
SaveLoad::Together::~Together() {
    if (--togetherDepth == 0) submitGathered();
}

void SaveLoad::setDataFolder(const std::string& path) {
    finishWrites();
    dataFolder = path;
    unreadable.clear();
    if (dataFolder.empty()) return;
    for (const char* name : kAllFiles) files().removeLeftover(dataFolder + name);
}

void SaveLoad::setFileSystem(SaveFileSystem* fileSystem) {
    finishWrites();
    fileLayer = fileSystem;
}

void SaveLoad::resetStore() {
    finishWrites();
    resetStatics();
}

}  // namespace qf

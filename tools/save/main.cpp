// quillfen-save: reads, writes and makes save files, for players' support and for us.

#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "JsonRecords.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveFileWriter.h"
#include "progress/SaveLoad.h"

using namespace qf;

namespace {

constexpr const char* kUsage =
    "usage: quillfen-save dump FILE        print the record in FILE as JSON\n"
    "       quillfen-save salvage FILE     print what still reads in a damaged FILE, as dump does\n"
    "       quillfen-save restore FILE DIR put the record in FILE (a .bak, a .bad, a damaged file: what\n"
    "                                      still reads) back as the live file of its kind in DIR\n"
    "       quillfen-save defaults DIR     write the three default save files into DIR\n"
    "       quillfen-save write FILE < JSON  write the record that dump printed\n";

int failure(const std::string& message) {
    std::cerr << "quillfen-save: " << message << "\n";
    return 1;
}

std::vector<std::uint8_t> encode(const AnyRecord& record) {
    // The visit picks the writer for the type the variant holds; qf:: tells those writers apart
    // from this tool's own write command.
    return std::visit([](const auto& r) { return qf::write(r); }, record);
}

const char* liveFileName(const AnyRecord& record) {
    // Indexed by the variant's alternative, so the names must stay in the order of AnyRecord's
    // types: a record at index 0 gets kPartidaFile. Reordering one without the other would name
    // the wrong file.
    constexpr const char* names[] = {SaveLoad::kPartidaFile, SaveLoad::kPlayersFile, SaveLoad::kConfigGeneralFile};
    return names[record.index()];
}

bool writeFile(const std::string& path, const AnyRecord& record) {
    return SaveFileSystem::real().replaceFile(path, encode(record));
}

// The bytes of the file at path, or the line that says why not.
std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path, std::string& why) {
    std::vector<std::uint8_t> bytes;
    switch (SaveFileSystem::real().readFile(path, bytes)) {
        case SaveFileSystem::ReadResult::Missing:
            why = path + ": no such file";
            return std::nullopt;
        case SaveFileSystem::ReadResult::Failed:
            why = path + ": cannot be read as a file";
            return std::nullopt;
        case SaveFileSystem::ReadResult::Ok:
            break;
    }
    return bytes;
}

int dump(const std::string& path) {
    std::string error;
    auto bytes = readBytes(path, error);
    if (!bytes) return failure(error);
    // The strict read: a damaged file prints no JSON at all and points to salvage instead.
    // Standard output carries nothing but the JSON, so it can be fed straight to write.
    std::optional<AnyRecord> record = qf::readAny(*bytes, &error);
    if (!record) return failure(path + ": " + error + "; `quillfen-save salvage` shows what still reads");
    std::cout << recordToJson(*record).dump(2) << "\n";
    return 0;
}

// The record as the salvaging read keeps it (defaults where nothing read), and on standard error
// what was kept and where the reading stopped.
int salvage(const std::string& path) {
    std::string error;
    auto bytes = readBytes(path, error);
    if (!bytes) return failure(error);
    std::optional<Salvaged<AnyRecord>> s = qf::salvageAny(*bytes, &error);
    if (!s) return failure(path + ": nothing reads (" + error + ")");
    std::cout << recordToJson(s->record).dump(2) << "\n";
    // Goes to standard error to keep the JSON on standard output whole. A partial read still exits
    // 0; only a file where nothing reads is a failure.
    std::cerr << "quillfen-save: " << path << ": kept " << s->kept
              << (s->stoppedBecause.empty() ? ", the whole file" : " (stopped: " + s->stoppedBecause + ")") << "\n";
    return 0;
}

// Saves the record through the game's own store, so that the file it replaces is kept as the
// game keeps it: a good one as the backup, a damaged one aside.
template <class R>
void saveAsTheGame(R& live, void (*load)(), void (*save)(), R record) {
    // The order matters: the store first takes in the file now in the folder, then the record
    // replaces it in memory, then it is saved. Loading after the assignment could put the old
    // contents back over the record.
    load();
    live = std::move(record);
    save();
}

int restore(const std::string& path, const std::string& dir) {
    std::string error;
    auto bytes = readBytes(path, error);
    if (!bytes) return failure(error);
    std::optional<AnyRecord> record = qf::readAny(*bytes, &error);
    // Salvage is tried only after the strict read fails, so an intact file is restored whole and
    // without the warning.
    if (!record) {
        std::optional<Salvaged<AnyRecord>> s = qf::salvageAny(*bytes, &error);
        if (!s) return failure(path + ": nothing reads (" + error + ")");
        std::cerr << "quillfen-save: " << path << " is damaged; restoring what still reads in it (" << s->kept << ")\n";
        record = std::move(s->record);
    }
    std::error_code ec;
    // The folder must already exist; unlike defaults, restore does not create it. This is checked
    // before the store is pointed anywhere, so a mistyped path changes nothing.
    if (!std::filesystem::is_directory(dir, ec)) return failure(dir + ": not a folder");

    // Both hooks are set before the first load, so that notices from loading are shown as well as
    // those from saving.
    SaveLoad::onNotice = [](const std::string& line) { std::cerr << "quillfen-save: " << line << "\n"; };
    bool saved = false;
    // This is how success is learnt, as the save functions return nothing. The hook refers to a
    // local variable, so the writes have to be finished before this function returns.
    SaveLoad::onFileSaved = [&](const std::string&) { saved = true; };
    SaveLoad::setDataFolder(dir);
    // if constexpr drops the branches for the other two types, whose assignment to the live record
    // would not compile. The record is passed on as a copy, so *record still holds its type for
    // the file name printed below.
    std::visit(
        [](auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, Partida>) saveAsTheGame(SaveLoad::partida, SaveLoad::Load, SaveLoad::Save, r);
            if constexpr (std::is_same_v<R, Players>)
                saveAsTheGame(SaveLoad::players, SaveLoad::LoadPlayer, SaveLoad::SavePlayer, r);
            if constexpr (std::is_same_v<R, ConfigGeneral>)
                saveAsTheGame(SaveLoad::configGeneral, SaveLoad::LoadConfigGeneral, SaveLoad::SaveConfigGeneral, r);
        },
        *record);
    // Has to come before saved is looked at: a write still under way would otherwise be taken for
    // a failed one.
    SaveLoad::finishWrites();
    if (!saved) return 1;  // the store has said why
    std::cout << "restored " << path << " as " << dir << liveFileName(*record) << "\n";
    return 0;
}

int defaults(const std::string& dir) {
    std::error_code ec;
    // A folder that already exists is not an error here, so defaults can be run on it again.
    std::filesystem::create_directories(dir, ec);
    if (ec) return failure(dir + ": " + ec.message());
    std::pair<const char*, AnyRecord> files[] = {{SaveLoad::kPartidaFile, Partida()},
                                                           {SaveLoad::kPlayersFile, Players()},
                                                           {SaveLoad::kConfigGeneralFile, ConfigGeneral()}};
    // Stops at the first file that cannot be written; those written before it stay.
    for (const auto& [name, record] : files)
        if (!writeFile(dir + name, record)) return failure(dir + name + ": cannot be written");
    return 0;
}

int write(const std::string& path) {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    // With exceptions turned off by the last argument, bad JSON comes back as a discarded value,
    // which is tested next.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return failure("standard input is not valid JSON");
    try {
        // The whole record is built before the file is touched, so a value that does not fit its
        // field leaves an existing file as it was.
        AnyRecord record = recordFromJson(json);
        if (!writeFile(path, record)) return failure(path + ": cannot be written");
    } catch (const std::runtime_error& e) {
        return failure(e.what());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The argument count must match exactly, so a missing or extra argument falls through to the
    // usage text and exit code 2, while a command that ran and failed gives 1.
    if (args.size() == 2 && args[0] == "dump") return dump(args[1]);
    if (args.size() == 2 && args[0] == "salvage") return salvage(args[1]);
    if (args.size() == 3 && args[0] == "restore") return restore(args[1], args[2]);
    if (args.size() == 2 && args[0] == "defaults") return defaults(args[1]);
    if (args.size() == 2 && args[0] == "write") return write(args[1]);
    std::cerr << kUsage;
    return 2;
}

#pragma once
// Owns the three saved records and moves them between memory and their files in the data folder.
// Every operation absorbs failure: a save that fails leaves the previous file in place and the
// record in memory as it was. Each save keeps the good file it replaces as NAME.bak. A file that
// exists but does not read is recovered from its NAME.bak, else from what still reads in it (what
// the player earned in either kept), else the record stays as it was; one notice says so. It is
// never destroyed: the first save of it keeps it aside as NAME.bad (NAME.2.bad, ... for later ones).

#include <cstdint>
#include <functional>
#include <string>

#include "progress/ConfigGeneral.h"
#include "progress/Partida.h"
#include "progress/Players.h"
#include "progress/StartingValues.h"

namespace qf {

class SaveFileSystem;

class SaveLoad {
public:
    // Appended unchanged to the data folder's path.
    static constexpr const char* kPartidaFile = "/Partida.Quillfen";
    static constexpr const char* kPlayersFile = "/Players.Quillfen";
    static constexpr const char* kConfigGeneralFile = "/ConfigGeneral.Quillfen";

    static inline Partida partida;
    static inline Players players;
    static inline ConfigGeneral configGeneral;

    static void Save();
    static void Load();
    static void SavePlayer();
    static void LoadPlayer();
    static void SaveConfigGeneral();
    static void LoadConfigGeneral();

    // Sum of the best star counts of all levels; recomputed on every call.
    static std::int32_t getCantidadEstrellas();

    // Defaults in memory, then each file written and read back; the backups are removed, so that
    // no recovery brings the erased progress back.
    static void Reset();

    // Saves encode the record at once and leave the writing, syncing and renaming to a writer
    // thread, in order, so that no frame waits for the disk. A load, a reset, a change of folder
    // or file layer and the end of the process wait for the writes given before them.
    //
    // Waits for every save made so far, then reports each (onFileSaved, onSaveFailed).
    static void finishWrites();
    // Reports the saves written since the last report, without waiting (once a frame).
    static void reportWrites();
    // Saves made while one is alive are written as one job: their files share one folder sync.
    class Together {
    public:
        Together();
        ~Together();
        Together(const Together&) = delete;
        Together& operator=(const Together&) = delete;
    };

    // The persistent data folder; file names such as "/Partida.Quillfen" are appended to it.
    // Until it is set, saves and loads do nothing. Removes the temporary files a killed save left.
    static void setDataFolder(const std::string& path);

    // Called with the file's path after each successful save, when it is reported.
    static inline std::function<void(const std::string& path)> onFileSaved;
    // Called with the file's path and the reason after each failed save.
    static inline std::function<void(const std::string& path, const std::string& why)> onSaveFailed;
    // Lines for the player's support (a failed save, a file kept aside); nullptr writes them to
    // standard error.
    static inline std::function<void(const std::string& line)> onNotice;

    // The file layer under the saves and loads; nullptr restores the real one.
    static void setFileSystem(SaveFileSystem* files);

    // Back at a new process's state, once the writes given so far are done: every static of the
    // program at its starting value (resetStatics): here default records in memory, no data
    // folder, the real file layer, no observers, no file marked unreadable. Touches no file.
    static void resetStore();

private:
    static inline const StartingValues starting_{partida, players, configGeneral, onFileSaved, onSaveFailed, onNotice};
};

}  // namespace qf

// The persistent data folder, where the save files live: the folder given on the command line, or
// else the platform's per-user folder for the game. Nothing is ever written outside one of them.
#pragma once

#include <optional>
#include <string>

namespace qf {

// The folder, made if missing, without a trailing separator ("DIR" + "/Partida.Quillfen" is a file
// in it). nullopt, with one line in `error`, when it is not a folder, cannot be made or cannot be
// written, or when there is no per-user folder: on a desktop SDL's rule ($XDG_DATA_HOME, else
// $HOME/.local/share) names none when the variable it takes is unset, empty or not absolute.
std::optional<std::string> openDataFolder(const std::string& given, std::string& error);

}  // namespace qf

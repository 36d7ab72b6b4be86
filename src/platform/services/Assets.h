// Text resources of the app (scenes, templates, sound descriptions, language files), read from the
// asset folder; on Android the folder is inside the package.
#pragma once

#include <optional>
#include <string>

namespace qf {

class Engine;

// The whole text of `relativePath` under the engine's asset folder, or nullopt when it cannot be
// read. Absolute paths and paths with a ".." component are refused, so a name taken from data
// never reaches outside the asset folder.
std::optional<std::string> readAssetText(const Engine& engine, const std::string& relativePath);

// Whether `relativePath` stays inside the folder it is relative to.
bool isSafeRelativePath(const std::string& relativePath);

}  // namespace qf

// The files the game ships (scenes, templates, sound descriptions, language files, the baked
// pictures, sounds and font), read through SDL's file streams: on Android they are inside the
// package, which has no paths to open.
#pragma once

#include <optional>
#include <string>

namespace qf {

class Engine;

// `relativePath` under `folder`; an empty folder leaves the path relative, as inside a package.
std::string inFolder(const std::string& folder, const std::string& relativePath);

// The whole of the file at `path`, or nullopt when it cannot be read.
std::optional<std::string> readShippedFile(const std::string& path);

// The whole text of `relativePath` under the engine's asset folder, or nullopt when it cannot be
// read. Absolute paths and paths with a ".." component are refused, so a name taken from data
// never reaches outside the asset folder.
std::optional<std::string> readAssetText(const Engine& engine, const std::string& relativePath);

// Whether `relativePath` stays inside the folder it is relative to.
bool isSafeRelativePath(const std::string& relativePath);

}  // namespace qf

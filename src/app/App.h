// The quillfen program: the game in its window, or any scene headless for tests and tools.
#pragma once

namespace qf {

// The scene the game starts in when none is named: it holds the boot (CargaDatos).
inline constexpr const char* kFirstScene = "Inicio";

int runApp(int argc, const char* const* argv);

}  // namespace qf

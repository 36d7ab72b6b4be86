// A short notice at the top of the screen: a line shown for two seconds and faded out, over
// any scene and across a scene load (a reset reloads its screen), never in the way of a tap. A new
// notice replaces the one on screen. What the silent buttons say on the desktop: a share copied
// to the clipboard, a reset done, a video closed before its reward.
#pragma once

#include <string>

#include "platform/scene/SceneBehaviour.h"
#include "settings/Idioma.h"

namespace qf {

class Engine;

class Aviso : public SceneBehaviour {
public:
    static constexpr const char* kObjectName = "Aviso";  // and its template's name
    static constexpr float kSeconds = 2;
    static constexpr float kFadeSeconds = 0.3f;

    // Shows the word of the table (Config.idioma) on a copy of the template "Aviso"; nothing
    // without a table, for an empty word or without the template.
    static void Mostrar(Engine& engine, std::string Idioma::*word);

    void onFrame() override;

private:
    float shown_ = 0;  // real seconds on screen
};

}  // namespace qf

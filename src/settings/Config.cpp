/*
 * Picks the language file from the system language, reads it into a new table and publishes that
 * table in Config::idioma once it has been filled.
 */
#include "settings/Config.h"

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/services/Assets.h"
#include "platform/services/JsonStrings.h"
#include "platform/services/Services.h"

namespace qf {

namespace {
std::string resourceFor(const std::string& language) {
    return language == "es" ? "Idiomas/espanol" : "Idiomas/ingles";
}
}  // namespace

void Config::Load() {
    Engine* engine = Engine::current();
    if (!engine) return;
    // No fallback to the other language: a missing file keeps what there was.
    auto text = readAssetText(*engine, resourceFor(engine->services().systemLanguage()) + ".json");
    if (!text) return;
    Idioma table;
    std::vector<StringField> fields;
    for (const Idioma::Key& k : Idioma::kKeys) fields.push_back({k.name, &(table.*k.word)});
    // The fields point into the local table, so a failed fill leaves the published one untouched.
    if (!fillStringFields(*text, fields)) return;
    idioma = std::move(table);
}

}  // namespace qf

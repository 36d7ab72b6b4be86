/*
 * Reads both language files into separate tables, then merges them word by word into the one table
 * the labels use.
 */
#include "settings/Config.h"

#include <iostream>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/services/Assets.h"
#include "platform/services/JsonStrings.h"
#include "platform/services/Services.h"

namespace qf {

namespace {

std::optional<Idioma> readTable(const Engine& engine, const std::string& file) {
    // Stands when the asset gives no text; a failed parse puts its own fault here.
    std::string fault = "no such file";
    if (auto text = readAssetText(engine, file)) {
        Idioma table;
        std::vector<StringField> fields;
        for (const Idioma::Key& k : Idioma::kKeys) fields.push_back({k.name, &(table.*k.word)});
        if (fillStringFields(*text, fields, &fault)) return table;
    }
    const std::string line = "quillfen: " + file + ": " + fault;
    // insert() reports true only for a line not yet in the set, so a repeated load stays quiet.
    if (Config::told.insert(line).second) std::cerr << line << "\n";
    return std::nullopt;
}

}  // namespace

void Config::Load() {
    Engine* engine = Engine::current();
    if (!engine) return;
    const bool spanish = engine->services().systemLanguage() == "es";
    auto own = readTable(*engine, spanish ? "Idiomas/espanol.json" : "Idiomas/ingles.json");
    auto other = readTable(*engine, spanish ? "Idiomas/ingles.json" : "Idiomas/espanol.json");
    if (!own && !other) return;
    // Without the device's own file the merge starts from empty words, so the loop below takes
    // each one from the other table.
    Idioma table = own ? std::move(*own) : Idioma();
    if (other)
        for (const Idioma::Key& k : Idioma::kKeys)
            if ((table.*k.word).empty()) table.*k.word = std::move((*other).*k.word);
    idioma = std::move(table);
}

}  // namespace qf

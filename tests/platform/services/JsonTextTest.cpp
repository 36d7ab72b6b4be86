// Every JSON reader of the game takes a file the same way with or without a leading UTF-8 byte
// order mark: each real asset reads to the same thing with one put before it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "EngineFixture.h"
#include "platform/audio/SoundBank.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/AnimationController.h"
#include "platform/render/PictureFiles.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/JsonStrings.h"

namespace qf::test {
namespace {

// Runs a real file of each kind through its reader twice, as it stands and with the bytes EF BB BF
// put in front, and expects the same summary both times. The readers return different types, so
// each is wrapped in a lambda that boils its result down to a string, and one loop serves them
// all. Templates are read from disk by the loader itself, so they are checked separately by
// loading a scene that copies a marked one.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A summary only has to tell one reading from another, not describe the file in full.
struct Reader {
    const char* name;
    std::filesystem::path file;
    // What the reader made of the text, in a few words; empty when it refused it.
    std::function<std::string(const std::string&)> read;
};

TEST_F(EngineTest, EveryJsonReaderTakesAByteOrderMarkAsNoPartOfTheFile) {
    const std::filesystem::path assets = std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets";
    const Reader readers[] = {
        {"scene", std::filesystem::path(QUILLFEN_SOURCE_DIR) / "tools" / "fuzz" / "seeds" / "compound-body.json",
         [this](const std::string& t) {
             std::vector<std::unique_ptr<SceneObject>> roots;
             // buildSceneText returns something true on an error, so the refusal is the first
             // branch here, unlike in the readers below.
             return engine().loader().buildSceneText(t, "scene", roots) ? "" : std::to_string(roots.size()) + " objects";
         }},
        {"word table", assets / "Idiomas" / "ingles.json",
         [](const std::string& t) {
             std::string play;
             const StringField fields[] = {{"jugar", &play}};
             return fillStringFields(t, fields) ? play : "";
         }},
        {"input script", assets / "solutions" / "A1.json",
         [](const std::string& t) {
             std::string error;
             auto script = parseInputScript(t, &error);
             // Writing the script back out compares its whole content, where a count would miss a
             // changed entry.
             return script ? writeInputScript(*script) : "";
         }},
        {"animation", assets / "animations" / "Explosion.json",
         [](const std::string& t) {
             std::string error;
             auto c = AnimationController::parse(t, error);
             return c ? std::to_string(c->clips.size()) + " clips" : "";
         }},
        {"sound recipe", assets / "sounds" / "click.json",
         [](const std::string& t) {
             std::string error;
             auto clip = SoundBank::parse(t, error);
             return clip ? std::to_string(clip->notes.size()) + " notes" : "";
         }},
        {"pictures list", std::filesystem::path(QUILLFEN_BINARY_DIR) / "baked" / "pictures" / "pictures.json",
         [](const std::string& t) {
             std::map<std::string, float> slices;
             // Success is judged by the map: a list that yields no pictures counts as refused.
             readPictureList(t, "pictures.json", slices);
             return slices.empty() ? "" : std::to_string(slices.size()) + " pictures";
         }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        const std::string text = fileText(r.file);
        const std::string plain = r.read(text);
        // Must come before the comparison, since two refusals would both be empty and pass as
        // equal. It also stops on a file that could not be opened, if its reader refuses empty
        // text.
        ASSERT_FALSE(plain.empty()) << r.file;
        EXPECT_EQ(r.read("\xEF\xBB\xBF" + text), plain);
    }
    writeAsset("templates/Marked.json", "\xEF\xBB\xBF" R"({"name": "Piece", "children": [{"name": "Part"}]})");
    load("UsesIt", R"({"objects": [{"template": "Marked", "name": "Copy"}]})");
    // Part is named only in the marked template, so finding it under Copy shows that the template
    // was read.
    EXPECT_NE(engine().findByPath("Copy/Part"), nullptr);
}

}  // namespace
}  // namespace qf::test

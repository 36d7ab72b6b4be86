// The one reset of the game's statics: everything the state dump shows, and the records, are back
// at a fresh start's values after it, whatever a run left in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/scene/TypeRegistry.h"
#include "progress/SaveLoad.h"
#include "progress/StartingValues.h"

namespace qf {
namespace {

// The dump's static fields as text, one "Holder.field=value" per line.
std::string snapshot(const TypeRegistry& types) {
    std::string out;
    for (const auto& [holder, fields] : types.statics())
        for (const auto& f : fields) {
            void* at = f.address(nullptr);
            const std::string value = f.kind == FieldKind::Bool  ? std::to_string(*static_cast<bool*>(at))
                                      : f.kind == FieldKind::Int ? std::to_string(*static_cast<int*>(at))
                                                                 : "?";
            out += holder + "." + f.name + "=" + value + "\n";
        }
    return out;
}

TEST(GameState, ResetBringsBackEveryStaticAndRecord) {
    TypeRegistry types;
    registerBehaviours(types);
    resetGameState();
    const std::string fresh = snapshot(types);
    ASSERT_EQ(fresh.find('?'), std::string::npos) << "a static of a kind this test cannot change:\n" << fresh;

    for (const auto& [holder, fields] : types.statics())
        for (const auto& f : fields) {
            void* at = f.address(nullptr);
            if (f.kind == FieldKind::Bool) *static_cast<bool*>(at) = !*static_cast<bool*>(at);
            if (f.kind == FieldKind::Int) *static_cast<int*>(at) += 17;
        }
    SaveLoad::partida.mundo2.Niveles[3].estrellas = 3;
    SaveLoad::players.Playes.clear();
    ASSERT_NE(snapshot(types), fresh);

    resetGameState();
    EXPECT_EQ(snapshot(types), fresh);
    EXPECT_EQ(SaveLoad::partida, Partida());
    EXPECT_EQ(SaveLoad::players, Players());
}

// The mutable statics a source file declares: `static inline` members that are neither constant
// nor references, and in a .cpp the variables at the file's own level (its unnamed namespace).
std::vector<std::string> declaredStatics(const std::string& text, bool source) {
    static const std::regex member(R"(^\s*static inline (?!constexpr|const )(.*?)(\w+)\s*(=[^;]*|\{[^;]*\})?;)");
    static const std::regex fileLevel(
        R"(^(?!using |namespace |class |struct |template|inline |constexpr |const |static_assert|return |enum |extern |typedef )[A-Za-z][\w:<>, *]*[\s*](\w+)(\s*=[^;(]*)?;)");
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, member)) {
            const std::string type = m[1].str();
            if (type.find_last_not_of(' ') != std::string::npos && type[type.find_last_not_of(' ')] != '&')
                names.push_back(m[2]);  // a reference only names another static
        } else if (source && std::regex_search(line, m, fileLevel))
            names.push_back(m[1]);
    }
    return names;
}

// Every static the game's sources declare is listed in its file's StartingValues, so the reset
// covers it; and the program lists as many as the sources declare.
TEST(GameState, EveryDeclaredStaticOfTheGameIsListedForTheReset) {
    namespace fs = std::filesystem;
    size_t declared = 0;
    for (const char* folder : {"progress", "settings", "mechanics", "ads", "level", "menus", "social", "app"})
        for (const auto& entry : fs::directory_iterator(fs::path(QUILLFEN_SOURCE_DIR) / "src" / folder)) {
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            const auto names = declaredStatics(text, entry.path().extension() == ".cpp");
            if (names.empty()) continue;
            const std::smatch list = [&] {
                std::smatch m;
                static const std::regex starting(R"(StartingValues \w+\{([^}]*)\})");
                std::regex_search(text, m, starting);
                return m;
            }();
            std::set<std::string> listed;
            const std::string body = list.empty() ? "" : list[1].str();
            static const std::regex word(R"(\w+)");
            for (auto it = std::sregex_iterator(body.begin(), body.end(), word); it != std::sregex_iterator(); ++it)
                listed.insert(it->str());
            for (const auto& name : names)
                EXPECT_TRUE(listed.count(name)) << entry.path().filename().string() << ": " << name
                                                << " is not in its StartingValues";
            declared += names.size();
        }
    EXPECT_GT(declared, 30u);
    EXPECT_EQ(listedStatics(), declared);
}

}  // namespace
}  // namespace qf

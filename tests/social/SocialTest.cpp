// Sharing and the store page: the exact Java calls of the share sheet on the recording bridge,
// the click only outside Android or when a call fails, and the rate button saving before it opens
// the store page.
#include "LevelFixture.h"

#include "platform/services/Services.h"
#include "settings/Config.h"
#include "social/AbrirWeb.h"
#include "social/CompartirText.h"

namespace qf::test {
namespace {

constexpr const char* kMenu = R"({"objects": [
  {"name": "SonidoButton", "components": [{"type": "AudioSource", "clip": "click"}]},
  {"name": "Canvas", "children": [
    {"name": "Share", "behaviours": [{"type": "CompartirText"}]},
    {"name": "Web", "behaviours": [{"type": "AbrirWeb", "url": "https://quillfen.example/news", "objDesativar": "Canvas/Prompt"}]},
    {"name": "Store", "behaviours": [{"type": "AbrirWeb"}]},
    {"name": "Prompt"}]}]})";

class SocialTest : public LevelTest {
protected:
    void menu(const char* scene = kMenu) {
        load("Menu", scene);
        frames(1);
    }
    template <class B>
    void tap(const std::string& path) {
        ASSERT_NE(at(path), nullptr) << path;
        at(path)->get<B>()->onTap();
    }
    int clicks() { return sounds("SonidoButton"); }
};

class ShareTest : public SocialTest {
protected:
    ShareTest() { recordBridge_ = true; }
};

const std::string kSet = "(Ljava/lang/String;)Landroid/content/Intent;";
const std::string kPut = "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;";

TEST_F(ShareTest, ShareBuildsTheIntentAndStartsItsChooserSilentlyWithSoundOff) {
    SaveLoad::configGeneral.sonido = false;
    menu();
    tap<CompartirText>("Canvas/Share");
    const std::string text = storePageUrl();
    EXPECT_THAT(bridge_->calls,
                ::testing::ElementsAre(
                    "class android.content.Intent", "new android.content.Intent = #1",
                    "static android.content.Intent.ACTION_SEND Ljava/lang/String; = #2",
                    "#1.setAction" + kSet + " #2 = #3", "#1.setType" + kSet + " \"text/plain\" = #4",
                    "static android.content.Intent.EXTRA_SUBJECT Ljava/lang/String; = #5",
                    "#1.putExtra" + kPut + " #5 \"\" = #6",
                    "static android.content.Intent.EXTRA_TITLE Ljava/lang/String; = #7",
                    "#1.putExtra" + kPut + " #7 \"TITLE\" = #8",
                    "static android.content.Intent.EXTRA_TEXT Ljava/lang/String; = #9",
                    "#1.putExtra" + kPut + " #9 \"" + text + "\" = #10", "activity = #11",
                    "android.content.Intent.createChooser(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/"
                    "content/Intent; #1 \"Share Via\" = #12",
                    "#11.startActivity(Landroid/content/Intent;)V #12"));
    EXPECT_EQ(count({"\"share_opened\"", "#12"}), 1);
    EXPECT_EQ(clicks(), 0);
}

// A device without one of the classes, fields or methods: the share stops at that call, after
// the click, and nothing opens.
TEST_F(ShareTest, AFailingCallEndsTheShareAfterTheClick) {
    for (const char* missing :
         {"android.content.Intent", "<init>", "ACTION_SEND", "setType", "EXTRA_TEXT", "activity", "createChooser",
          "startActivity"}) {
        SCOPED_TRACE(missing);
        trace_.str("");
        menu();
        bridge_->calls.clear();
        bridge_->missing = missing;
        tap<CompartirText>("Canvas/Share");
        ASSERT_FALSE(bridge_->calls.empty());
        EXPECT_THAT(bridge_->calls.back(), ::testing::EndsWith(" FAILS"));
        EXPECT_EQ(count({"\"share_opened\""}), 0);
        EXPECT_EQ(clicks(), 1);
        EXPECT_FALSE(bridge_->lastError().empty());
    }
}

// Outside Android the store page's address goes to the clipboard and a notice says so.
TEST_F(SocialTest, OutsideAndroidShareCopiesTheAddressAndSaysSo) {
    menu();
    Config::idioma = Idioma{};
    Config::idioma->enlaceCopiado = "Link copied";
    tap<CompartirText>("Canvas/Share");
    frames(1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(count({"\"share_opened\""}), 0);
    EXPECT_EQ(count({"\"text_copied\"", storePageUrl()}), 1);
    EXPECT_EQ(notice(), "Link copied");
    EXPECT_EQ(errors_, "");
}

TEST_F(SocialTest, AnAddressButtonOpensItsAddressAndLeavesTheSettingsFileAlone) {
    menu();
    tap<AbrirWeb>("Canvas/Web");
    EXPECT_EQ(count({"\"url_opened\"", "https://quillfen.example/news"}), 1);
    EXPECT_FALSE(at("Canvas/Prompt")->activeSelf());
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(fileExists("ConfigGeneral.Quillfen"));
    EXPECT_FALSE(SaveLoad::configGeneral.calificoJuego);

    tap<AbrirWeb>("Canvas/Store");  // no address of its own: the store page
    EXPECT_EQ(count({"\"url_opened\"", storePageUrl()}), 1);
}

// The rate prompt of the level interface: its confirm button rates, saves, opens the store page
// and closes the prompt; the flag is in the file whether or not the player then rates.
TEST_F(SocialTest, TheRatePromptsConfirmSavesTheRatingBeforeOpeningTheStorePage) {
    std::filesystem::remove_all(assets_ / "templates");
    std::filesystem::copy(std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "templates", assets_ / "templates");
    SaveLoad::configGeneral.sonido = false;
    menu(R"({"objects": [{"name": "Canvas", "children": [{"template": "MenuEvaluar", "active": true}]}]})");
    ASSERT_TRUE(at("Canvas/MenuEvaluar")->activeSelf());
    tap<AbrirWeb>("Canvas/MenuEvaluar/Panel/Calificar");
    EXPECT_EQ(count({"\"url_opened\"", storePageUrl()}), 1);
    EXPECT_FALSE(at("Canvas/MenuEvaluar")->activeSelf());
    EXPECT_TRUE(fileExists("ConfigGeneral.Quillfen"));
    SaveLoad::configGeneral = ConfigGeneral();
    SaveLoad::LoadConfigGeneral();
    EXPECT_TRUE(SaveLoad::configGeneral.calificoJuego);
    EXPECT_FALSE(SaveLoad::configGeneral.sonido);  // the settings as they were, saved whole
}

}  // namespace
}  // namespace qf::test

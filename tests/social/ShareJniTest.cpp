// The share button's real Java calls: CompartirText on the JNI bridge, against a JVM with
// stand-ins of the Android intent and activity, starts a chooser titled "Share Via" of a send
// intent holding the store page address.
#include "LevelFixture.h"
#include "TestJvm.h"

#include "platform/services/JniBridge.h"
#include "platform/services/Services.h"
#include "social/CompartirText.h"

namespace qf::test {
namespace {

class ShareJniTest : public LevelTest {
protected:
    ShareJniTest() {
        env_ = testJvm(&why_);
        if (env_) androidBridge_ = [this](Engine&) -> std::unique_ptr<AndroidBridge> {
            jobject activity = newStandInActivity(env_);
            auto bridge = std::make_unique<JniBridge>(env_, activity);
            env_->DeleteLocalRef(activity);
            return bridge;
        };
    }
    JNIEnv* env_ = nullptr;
    std::string why_;
};

TEST_F(ShareJniTest, ShareStartsAChooserOfASendIntentWithTheStorePage) {
    ASSERT_NE(env_, nullptr) << why_;
    load("Menu", R"({"objects": [
      {"name": "SonidoButton", "components": [{"type": "AudioSource", "clip": "click"}]},
      {"name": "Share", "behaviours": [{"type": "CompartirText"}]}]})");
    frames(1);
    const int before = startsOfTheActivity(env_);
    at("Share")->get<CompartirText>()->onTap();
    EXPECT_EQ(startsOfTheActivity(env_), before + 1) << engine().android().lastError();
    EXPECT_EQ(lastStartedIntent(env_),
              std::string("chooser \"Share Via\" of action=android.intent.action.SEND type=text/plain extras={") +
                  "android.intent.extra.SUBJECT=, android.intent.extra.TITLE=TITLE, android.intent.extra.TEXT=" +
                  storePageUrl() + "}");
    EXPECT_EQ(sounds("SonidoButton"), 1);
    EXPECT_FALSE(env_->ExceptionCheck());
}

}  // namespace
}  // namespace qf::test

/*
 * Shares a text at a tap: first through an Android send intent built over the Java bridge,
 * otherwise by copying the text to the clipboard and showing a notice. The Java steps run in
 * order, and the first one that fails sends the tap down the clipboard path.
 */
#include "social/CompartirText.h"

#include "settings/ClickSound.h"
#include "platform/scene/Engine.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Services.h"
#include "settings/Aviso.h"
#include "settings/SoundSwitch.h"

namespace qf {

namespace {
constexpr const char* kIntent = "android.content.Intent";
// JNI descriptors: argument types in brackets, then the return type, with V for void. They must
// match the Java methods exactly for the lookup to work.
constexpr const char* kString = "Ljava/lang/String;";
constexpr const char* kSetter = "(Ljava/lang/String;)Landroid/content/Intent;";
constexpr const char* kPutExtra = "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;";
constexpr const char* kCreateChooser = "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;";
constexpr const char* kStartActivity = "(Landroid/content/Intent;)V";
}  // namespace

CompartirText::CompartirText() : subject(""), body(storePageUrl()) {}

void CompartirText::onCreate() {
    if (SceneObject* holder = find(ClickSound::kObjectName)) audioB = holder->get<AudioSource>();
}

void CompartirText::onTap() {
    SoundSwitch::play(audioB.get());
    if (ShareAndroidText()) return;
    engine().services().copyText(body);
    Aviso::Mostrar(engine(), &Idioma::enlaceCopiado);
}

bool CompartirText::ShareAndroidText() {
    AndroidBridge& java = engine().android();
    const JavaRef intentClass = java.findClass(kIntent);
    const JavaRef intent = intentClass ? java.newObject(intentClass) : nullptr;
    if (!intent) return false;
    // The setters return the intent itself, which is not used.
    auto set = [&](const char* method, const char* signature, std::vector<JavaArg> args) {
        return java.callObject(intent, method, signature, args) != nullptr;
    };
    // `key` names a static field of the Intent class, such as EXTRA_TEXT; the string held in that
    // field is the name the extra is stored under.
    auto putExtra = [&](const char* key, const std::string& value) {
        const JavaRef name = java.staticField(intentClass, key, kString);
        return name && set("putExtra", kPutExtra, {name, value});
    };
    const JavaRef action = java.staticField(intentClass, "ACTION_SEND", kString);
    // The || chain stops at the first setter that fails, so a half-filled intent is never started.
    if (!action || !set("setAction", kSetter, {action}) || !set("setType", kSetter, {std::string("text/plain")}) ||
        !putExtra("EXTRA_SUBJECT", subject) || !putExtra("EXTRA_TITLE", "TITLE") || !putExtra("EXTRA_TEXT", body))
        return false;
    const JavaRef activity = java.currentActivity();
    const JavaRef chooser =
        activity ? java.callStatic(intentClass, "createChooser", kCreateChooser, {intent, std::string("Share Via")})
                 : nullptr;
    // True means the chooser was started, not that the player went on to share.
    return chooser && java.callVoid(activity, "startActivity", kStartActivity, {chooser});
}

}  // namespace qf

/*
 * Builds the sets of factories that an engine is constructed from. No service is made while a set
 * is being built: each lambda makes its own when it is called with an engine. The scripted set
 * starts as the standard one and replaces just the ads factory, so it follows any change to the
 * others.
 */
#include "platform/services/EngineServices.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/AndroidBridge.h"
#ifdef __ANDROID__
#include <SDL_system.h>

#include "platform/services/JniBridge.h"
#endif
#include "platform/services/DesktopAds.h"
#include "platform/services/ScriptedAds.h"
#include "platform/services/Services.h"

namespace qf {

EngineServices standardServices() {
    EngineServices s;
    s.audio = [](Engine& engine) { return AudioSystem::create(engine); };
    s.app = [](Engine& engine) { return std::make_unique<Services>(engine); };
    s.ads = [](Engine& engine) -> std::unique_ptr<AdsSdk> {
        return std::make_unique<DesktopAds>(engine, DesktopAdsSettings::fromEnvironment(engine.options().headless));
    };
#ifdef __ANDROID__
    s.android = [](Engine&) -> std::unique_ptr<AndroidBridge> {
        auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
        auto bridge = std::make_unique<JniBridge>(env, activity);
        // SDL hands out a new local reference to the activity. The bridge took a reference of its
        // own in its constructor, so this one can go.
        if (activity) env->DeleteLocalRef(activity);
        return bridge;
    };
#else
    s.android = [](Engine&) -> std::unique_ptr<AndroidBridge> { return std::make_unique<DesktopBridge>(); };
#endif
    return s;
}

EngineServices scriptedAdsServices() {
    EngineServices s = standardServices();
    s.ads = [](Engine& engine) -> std::unique_ptr<AdsSdk> { return std::make_unique<ScriptedAds>(&engine.trace()); };
    return s;
}

}  // namespace qf

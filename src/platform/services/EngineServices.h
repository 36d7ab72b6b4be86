// The services an engine runs on, chosen by the app (the composition root) and handed to the
// engine's constructor: the sound device, the app services over the machine, the advertising SDK
// and the Android activity bridge. Each is made for the engine it serves, since services read its
// options and report into its trace.
#pragma once

#include <functional>
#include <memory>

namespace qf {

class AdsSdk;
class AndroidBridge;
class AudioSystem;
class Engine;
class Services;

struct EngineServices {
    std::function<std::unique_ptr<AudioSystem>(Engine&)> audio;
    std::function<std::unique_ptr<Services>(Engine&)> app;
    std::function<std::unique_ptr<AdsSdk>(Engine&)> ads;
    std::function<std::unique_ptr<AndroidBridge>(Engine&)> android;  // none: the desktop's, which fails
};

// The machine's own: SDL2_mixer in the window (silent, with one line on stderr, when no device
// opens), silent headless; the app services; the desktop test ads as the environment sets them;
// the bridge that fails outside Android, the JNI one on Android.
EngineServices standardServices();

// The standard services with the scripted ads (nothing happens by itself), for tools and tests.
EngineServices scriptedAdsServices();

}  // namespace qf

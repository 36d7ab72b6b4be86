// quillfen-bake-sounds SOUNDS DIR: synthesizes every sound description SOUNDS/NAME.json (the music
// too) into DIR/NAME.wav, and removes the .wav files of descriptions that are gone. The build runs
// it whenever a description changes; the game only loads the files. A broken description fails
// the build, naming its file and field.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/WavFile.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quillfen-bake-sounds SOUNDS DIR\n";
        return 2;
    }
    const fs::path sounds = argv[1], dir = argv[2];
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::set<std::string> baked;
    for (const auto& entry : fs::directory_iterator(sounds, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto clip = qf::SoundBank::parse(text.str(), error);
        if (!clip) {
            std::cerr << "quillfen-bake-sounds: " << entry.path().string() << ": " << error << "\n";
            return 1;
        }
        const fs::path file = dir / (entry.path().stem().string() + ".wav");
        if (!qf::writeWav(file.string(), qf::synthesize(*clip, qf::kAudioSampleRate), qf::kAudioSampleRate, error)) {
            std::cerr << "quillfen-bake-sounds: " << error << "\n";
            return 1;
        }
        baked.insert(file.filename().string());
    }
    if (ec) {
        std::cerr << "quillfen-bake-sounds: cannot read " << sounds.string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".wav" && !baked.count(entry.path().filename().string())) fs::remove(entry.path(), ec);
    std::ofstream(dir / "sounds.stamp") << baked.size() << " sounds\n";
    return 0;
}

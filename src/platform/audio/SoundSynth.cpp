#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qf {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double envelopeAt(const Envelope& e, double held, double t) {
    auto sustained = [&](double s) {
        if (s < e.attack) return s / e.attack;
        if (s < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (s - e.attack) / e.decay;
        return e.sustain;
    };
    if (t < held) return sustained(t);
    if (e.release <= 0 || t >= held + e.release) return 0.0;
    return sustained(held) * (1.0 - (t - held) / e.release);
}

// A small fixed generator, so that a noise sounds the same on every run and machine.
struct Noise {
    uint32_t state;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483647.5 - 1.0;
    }
};

void addNote(const SoundNote& n, size_t index, int rate, std::vector<float>& out) {
    const long long first = framesIn(n.start, rate);
    const long long end = std::min<long long>(framesIn(n.start + n.held + n.envelope.release, rate),
                                              static_cast<long long>(out.size()));
    const double glide = n.pitch > 0 ? n.toPitch / n.pitch : 1.0;
    Noise noise{static_cast<uint32_t>(2654435761u * (index + 1))};
    double held = noise.next();
    double phase = 0;
    for (long long i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) / rate;
        const double progress = n.held > 0 ? std::min(t / n.held, 1.0) : 1.0;
        const double pitch = glide == 1.0 ? n.pitch : n.pitch * std::pow(glide, progress);
        double v = 0;
        switch (n.wave) {
            case Wave::Sine: v = std::sin(kTwoPi * phase); break;
            case Wave::Square: v = phase < n.duty ? 1.0 : -1.0; break;
            case Wave::Triangle: v = 4.0 * std::abs(phase - 0.5) - 1.0; break;
            case Wave::Saw: v = 2.0 * phase - 1.0; break;
            case Wave::Noise: v = held; break;
        }
        out[static_cast<size_t>(i)] += static_cast<float>(v * n.volume * envelopeAt(n.envelope, n.held, t));
        phase += pitch / rate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = noise.next();
        }
    }
}

}  // namespace

std::vector<float> synthesize(const SoundClip& clip, int sampleRate) {
    std::vector<float> out(static_cast<size_t>(std::max(0LL, framesIn(clip.length, sampleRate))), 0.0f);
    for (size_t i = 0; i < clip.notes.size(); ++i) addNote(clip.notes[i], i, sampleRate, out);
    for (float& s : out) s = std::clamp(static_cast<float>(s * clip.gain), -1.0f, 1.0f);
    return out;
}

}  // namespace qf

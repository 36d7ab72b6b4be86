#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qf {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The envelope of one note, with its divisions done once per note instead of once per sample.
class NoteEnvelope {
public:
    NoteEnvelope(const Envelope& e, double held)
        : e_(e), held_(held), perAttack_(inverse(e.attack)), perDecay_(inverse(e.decay)),
          perRelease_(inverse(e.release)), atRelease_(sustained(held)) {}

    double at(double t) const {
        if (t < held_) return sustained(t);
        if (e_.release <= 0 || t >= held_ + e_.release) return 0.0;
        return atRelease_ * (1.0 - (t - held_) * perRelease_);
    }

private:
    static double inverse(double x) { return x > 0 ? 1.0 / x : 0.0; }
    double sustained(double s) const {
        if (s < e_.attack) return s * perAttack_;
        if (s < e_.attack + e_.decay) return 1.0 - (1.0 - e_.sustain) * (s - e_.attack) * perDecay_;
        return e_.sustain;
    }

    Envelope e_;
    double held_, perAttack_, perDecay_, perRelease_, atRelease_;
};

// sin(2 pi phase) for a phase in [0, 1) from a table: std::sin per sample made the pad voices of the
// menu music cost most of its synthesis, which runs while the first menu opens. Linear
// interpolation over 4096 steps is off by under 3e-7, far below a 16-bit sample's step.
constexpr int kSineSteps = 4096;
const std::array<float, kSineSteps + 1> kSineTable = [] {
    std::array<float, kSineSteps + 1> t{};
    for (int i = 0; i <= kSineSteps; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSteps));
    return t;
}();

double sineOf(double phase) {
    const double at = phase * kSineSteps;
    const int i = std::clamp(static_cast<int>(at), 0, kSineSteps - 1);
    return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * (at - i);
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
    const NoteEnvelope envelope(n.envelope, n.held);
    const double perFrame = 1.0 / rate;
    const double perHeld = n.held > 0 ? 1.0 / n.held : 0.0;
    for (long long i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) * perFrame;
        const double progress = n.held > 0 ? std::min(t * perHeld, 1.0) : 1.0;
        const double pitch = glide == 1.0 ? n.pitch : n.pitch * std::pow(glide, progress);
        double v = 0;
        switch (n.wave) {
            case Wave::Sine: v = sineOf(phase); break;
            case Wave::Square: v = phase < n.duty ? 1.0 : -1.0; break;
            case Wave::Triangle: v = 4.0 * std::abs(phase - 0.5) - 1.0; break;
            case Wave::Saw: v = 2.0 * phase - 1.0; break;
            case Wave::Noise: v = held; break;
        }
        out[static_cast<size_t>(i)] += static_cast<float>(v * n.volume * envelope.at(t));
        phase += pitch * perFrame;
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

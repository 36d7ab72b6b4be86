// quillfen-bake-music FLUIDSYNTH SOUNDFONT TUNE.json OUT.ogg: renders a tune's note data
// (assets/music/README.md) into an Ogg Vorbis loop that SDL2_mixer plays without a seam. The tune
// is played twice with FluidSynth and a General MIDI sound font, and the second pass is kept, so
// that its start already carries the first pass's ringing notes, as the loop's start will. The
// build runs it once per tune, when the tune, this program or the sound font changes.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vorbis/vorbisenc.h>

#include "platform/audio/MusicScore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

// The interleaved 16-bit stereo samples FluidSynth wrote as a raw file (-T raw -O s16 -E little).
bool readRaw(const fs::path& path, std::vector<int16_t>& samples) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    samples.resize(static_cast<size_t>(in.tellg()) / sizeof(int16_t));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
    return static_cast<bool>(in) && !samples.empty();
}

// Ogg Vorbis of interleaved stereo floats, quality 0.4 (about 128 kbit/s).
bool writeOgg(const fs::path& path, const std::vector<float>& samples) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kRate, 0.4f) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto writePages = [&](bool flush) {
        ogg_page page;
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.write(reinterpret_cast<const char*>(page.header), page.header_len);
            out.write(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };
    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    writePages(true);
    const size_t frames = samples.size() / 2;
    for (size_t done = 0; done <= frames;) {
        const size_t n = std::min<size_t>(4096, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = samples[(done + i) * 2];
                buffer[1][i] = samples[(done + i) * 2 + 1];
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        done += n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                writePages(false);
            }
        }
        if (n == 0) break;
    }
    writePages(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(out.flush());
}

// The second pass of `pcm` (interleaved stereo), `loop` frames long, made to join its own start:
// FluidSynth starts notes on its 64-frame blocks, so the third pass's start (what truly follows
// the kept pass's end) is not the second's to the sample. The kept start is faded in from the
// third pass's over a few milliseconds, so the loop's end runs on into the same sound it was
// rendered with.
std::vector<float> loopOf(const std::vector<int16_t>& pcm, size_t loop) {
    constexpr size_t kJoin = 1024;
    std::vector<float> kept(2 * loop);
    for (size_t i = 0; i < 2 * loop; ++i) kept[i] = pcm[2 * loop + i] / 32768.0f;
    for (size_t f = 0; f < kJoin; ++f) {
        const float w = static_cast<float>(f) / kJoin;
        for (size_t c = 0; c < 2; ++c) {
            const float next = pcm[4 * loop + 2 * f + c] / 32768.0f;
            kept[2 * f + c] = w * kept[2 * f + c] + (1 - w) * next;
        }
    }
    return kept;
}

// Runs a program with its arguments as given, no shell between, its output thrown away; true if it
// ran and exited with 0.
bool runQuietly(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool fail(const std::string& tune, const std::string& why) {
    std::cerr << "quillfen-bake-music: " << tune << ": " << why << "\n";
    return false;
}

bool bake(const std::string& fluidsynth, const std::string& font, const fs::path& tune, const fs::path& out) {
    std::ifstream in(tune);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return fail(tune.string(), "cannot read it");
    std::string error;
    const auto score = qf::readMusicScore(text.str(), &error);
    if (!score) return fail(tune.string(), error);
    // The work files end in neither .wav nor .ogg: the sound baker, running beside this one, removes
    // the .wav files of its folder that no description names.
    const fs::path mid = out.string() + ".render-mid", raw = out.string() + ".render-raw", part = out.string() + ".part";
    const std::vector<uint8_t> file = qf::midiFile(*score, 2, 8);
    std::ofstream(mid, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Reverb on, chorus off; one synthesis thread, so that a render never depends on the machine.
    const std::vector<std::string> command = {fluidsynth, "-ni", "-q", "-g", "0.5", "-R", "1", "-C", "0",
                                              "-o", "synth.cpu-cores=1", "-r", std::to_string(kRate), "-T", "raw", "-O", "s16", "-E", "little",
                                              "-F", raw.string(), font, mid.string()};
    std::vector<int16_t> pcm;
    const bool rendered = runQuietly(command) && readRaw(raw, pcm);
    std::error_code ec;
    fs::remove(mid, ec);
    fs::remove(raw, ec);
    if (!rendered) {
        std::string shown;
        for (const std::string& a : command) shown += (shown.empty() ? "" : " ") + a;
        return fail(tune.string(), "FluidSynth did not render it (" + shown + ")");
    }
    const auto loop = static_cast<size_t>(std::llround(score->loopSeconds() * kRate));
    if (pcm.size() < 2 * (2 * loop + 1024)) return fail(tune.string(), "the render is shorter than two passes");
    std::vector<float> kept = loopOf(pcm, loop);
    float peak = 0;
    for (float s : kept) peak = std::max(peak, std::fabs(s));
    if (peak < 1e-3f) return fail(tune.string(), "the render is silent");
    // Peaks at -3 dBFS, with room for the encoder's ripple.
    const float gain = 0.708f / peak;
    for (float& s : kept) s *= gain;
    if (!writeOgg(part, kept)) return fail(tune.string(), "cannot write " + part.string());
    fs::rename(part, out, ec);
    if (ec) return fail(tune.string(), "cannot write " + out.string() + ": " + ec.message());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: quillfen-bake-music FLUIDSYNTH SOUNDFONT TUNE.json OUT.ogg\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(fs::path(argv[4]).parent_path(), ec);
    return bake(argv[1], argv[2], argv[3], argv[4]) ? 0 : 1;
}

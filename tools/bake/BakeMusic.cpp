// quillfen-bake-music FLUIDSYNTH SOUNDFONT MUSIC DIR: renders every tune MUSIC/NAME.json (note data,
// assets/music/README.md) into DIR/NAME.ogg, a loop that SDL2_mixer plays without a seam: the tune
// is played twice with FluidSynth and a General MIDI sound font, and the second pass is kept, so
// that its start already carries the first pass's ringing notes, as the loop's start will.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include <vorbis/vorbisenc.h>

#include "MusicScore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

// The interleaved 16-bit stereo samples of a WAV file FluidSynth wrote.
bool readWav(const fs::path& path, std::vector<int16_t>& samples) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.data() + at, 4);
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (id == "data") {
            const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: quillfen-bake-music FLUIDSYNTH SOUNDFONT MUSIC DIR\n";
        return 2;
    }
    const std::string fluidsynth = argv[1], font = argv[2];
    const fs::path music = argv[3], dir = argv[4];
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const auto& entry : fs::directory_iterator(music, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto score = qf::readMusicScore(text.str(), &error);
        if (!score) {
            std::cerr << "quillfen-bake-music: " << entry.path().string() << ": " << error << "\n";
            return 1;
        }
        const fs::path mid = dir / (name + ".mid"), wav = dir / (name + ".wav");
        const std::vector<uint8_t> file = qf::midiFile(*score, 2, 8);
        std::ofstream(mid, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        const std::string command = "'" + fluidsynth + "' -ni -q -g 0.5 -R 1 -C 0 -r " + std::to_string(kRate) + " -F '" +
                                    wav.string() + "' '" + font + "' '" + mid.string() + "' >/dev/null 2>&1";
        std::vector<int16_t> pcm;
        if (std::system(command.c_str()) != 0 || !readWav(wav, pcm)) {
            std::cerr << "quillfen-bake-music: " << name << ": FluidSynth did not render it\n";
            return 1;
        }
        // The second pass, exactly one loop long.
        const auto loop = static_cast<size_t>(std::lround(score->loopSeconds() * kRate));
        if (pcm.size() < 4 * loop) {
            std::cerr << "quillfen-bake-music: " << name << ": the render is shorter than two passes\n";
            return 1;
        }
        std::vector<float> kept(pcm.begin() + static_cast<std::ptrdiff_t>(2 * loop),
                                pcm.begin() + static_cast<std::ptrdiff_t>(4 * loop));
        float peak = 0;
        for (float& s : kept) {
            s /= 32768.0f;
            peak = std::max(peak, std::fabs(s));
        }
        // Peaks at -3 dBFS, with room for the encoder's ripple.
        const float gain = peak > 0 ? 0.708f / peak : 1;
        for (float& s : kept) s *= gain;
        if (!writeOgg(dir / (name + ".ogg"), kept)) {
            std::cerr << "quillfen-bake-music: " << name << ": cannot write its Ogg file\n";
            return 1;
        }
        fs::remove(mid, ec);
        fs::remove(wav, ec);
    }
    return 0;
}

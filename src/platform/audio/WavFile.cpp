/*
 * Builds a whole mono 16-bit WAV image in memory and writes it in one go, which lets the header
 * carry the final sizes from the start.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace qf {

namespace {
// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
// 0x1234 becomes 34 12.
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& mono, int sampleRate, std::string& error) {
    const auto dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    // RIFF header, then the "fmt " chunk (PCM, one channel, 16 bits) and the "data" chunk.
    bytes += "RIFF";
    // This size leaves out its own four bytes and the "RIFF" before it: 100 samples give 200 data
    // bytes, 236 here and a file of 244.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);
    put16(bytes, 1);
    put32(bytes, static_cast<std::uint32_t>(sampleRate));
    put32(bytes, static_cast<std::uint32_t>(sampleRate) * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    // Clamping first keeps the rounded value inside 16 bits: 1 becomes 32767, -1 becomes -32767,
    // and 3 is written like 1.
    for (float v : mono)
        put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings a late write error out here, and a stream that failed to open fails this
    // same check.
    if (!out.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace qf

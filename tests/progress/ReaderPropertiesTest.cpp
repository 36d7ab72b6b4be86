// The fuzzer's promise, checked on the peer's files, on every one-bit change of them, on the
// fuzzer's committed corpus and on every input it ever found a fault with (fixtures/fuzz/).

#include <gtest/gtest.h>

#include <filesystem>

#include "NrbfBytes.h"
#include "ReaderProperties.h"

namespace qf {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> files;
    if (fs::is_directory(dir))
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() != ".md") files.push_back(e.path().string());
    return files;
}

// The fuzzer picks one root per input for speed; here every root is tried.
std::string checkEveryRoot(std::span<const std::uint8_t> bytes) {
    bool read[3];
    std::string broken = qf::check(bytes, qf::somePartida(), read[0]) +
                         qf::check(bytes, qf::somePlayers(), read[1]) +
                         qf::check(bytes, qf::someConfig(), read[2]);
    if (read[0] + read[1] + read[2] != int(qf::readAny(bytes).has_value())) broken += "roots disagree";
    return broken;
}

TEST(ReaderProperties, HoldOnTheFuzzCorpusAndEveryFinding) {
    const std::vector<std::string> inputs = filesIn(fixture("fuzz"));
    ASSERT_GE(inputs.size(), 50u) << "the committed corpus is missing";
    for (const std::string& path : inputs) EXPECT_EQ(checkEveryRoot(readBytes(path)), "") << path;
}

TEST(ReaderProperties, HoldOnEveryBitFlipOfThePeersFiles) {
    std::vector<std::string> files = filesIn(fixture("nrbf"));
    ASSERT_EQ(files.size(), 6u);
    for (const std::string& path : files) {
        std::vector<std::uint8_t> bytes = readBytes(path);
        ASSERT_EQ(checkEveryRoot(bytes), "") << path;
        // The progress files are large; their flips are left to the fuzzer.
        if (bytes.size() > 1000) continue;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            for (int bit = 0; bit < 8; ++bit) {
                bytes[i] ^= std::uint8_t(1 << bit);
                ASSERT_EQ(checkEveryRoot(bytes), "") << path << " byte " << i << " bit " << bit;
                bytes[i] ^= std::uint8_t(1 << bit);
            }
        }
    }
}

}  // namespace

}  // namespace qf

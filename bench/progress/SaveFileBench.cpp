// Save-file write and read of the default progress, in memory and through the save store, and
// the time to reject hostile files as they grow.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "progress/NrbfTypes.h"
#include "progress/SaveFileReader.h"
#include "progress/SaveFileSystem.h"
#include "progress/SaveFileWriter.h"
#include "progress/SaveLoad.h"

using namespace qf;

namespace {

void bytesCounter(benchmark::State& state, std::size_t bytes) {
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void BM_WriteProgressInMemory(benchmark::State& state) {
    Partida partida;
    std::size_t size = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = qf::write(partida);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    bytesCounter(state, size);
}
BENCHMARK(BM_WriteProgressInMemory);

void BM_ReadProgressInMemory(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = qf::write(Partida());
    for (auto _ : state) {
        std::optional<Partida> p = qf::read<Partida>(bytes);
        if (!p) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(p->player);
    }
    bytesCounter(state, bytes.size());
}
BENCHMARK(BM_ReadProgressInMemory);

// Through the store: a real file in a temporary folder, flushed to disk on every save.
class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        SaveLoad::resetStore();
        SaveLoad::setDataFolder(path_.string());
        SaveLoad::Save();
        SaveLoad::finishWrites();
    }
    ~StoreFolder() {
        SaveLoad::resetStore();
        std::filesystem::remove_all(path_);
    }
    std::size_t fileSize() const { return std::filesystem::file_size(path_.string() + SaveLoad::kPartidaFile); }

private:
    std::filesystem::path path_;
};

// The whole save: encoded, then written, synced and renamed by the writer.
void BM_SaveProgressThroughStore(benchmark::State& state) {
    StoreFolder folder;
    for (auto _ : state) {
        SaveLoad::Save();
        SaveLoad::finishWrites();
    }
    bytesCounter(state, folder.fileSize());
}
BENCHMARK(BM_SaveProgressThroughStore)->Unit(benchmark::kMicrosecond);

// Phone flash: every sync takes 50 ms.
class SlowSyncFiles : public SaveFileSystem {
protected:
    int syncFile(int fd) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return SaveFileSystem::syncFile(fd);
    }
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What a win asks of the store within its frame, the progress and the settings saved together,
// in wall time with a 50 ms sync; writer_ms is the writer's time after the frame (three syncs).
void BM_WinFrameWithSlowSync(benchmark::State& state) {
    StoreFolder folder;
    SlowSyncFiles slow;
    SaveLoad::setFileSystem(&slow);
    double writer = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            SaveLoad::Together win;
            SaveLoad::Save();
            SaveLoad::SaveConfigGeneral();
        }
        state.SetIterationTime(secondsSince(start));
        auto frameEnd = std::chrono::steady_clock::now();
        SaveLoad::finishWrites();
        writer += secondsSince(frameEnd);
    }
    state.counters["writer_ms"] = writer * 1000 / double(state.iterations());
    SaveLoad::setFileSystem(nullptr);
}
BENCHMARK(BM_WinFrameWithSlowSync)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// The baseline of the same run: the two files written within the frame, each with its own
// folder sync (four syncs), as before the writer.
void BM_WinFrameWritingInTheFrameWithSlowSync(benchmark::State& state) {
    StoreFolder folder;
    SlowSyncFiles slow;
    SaveLoad::setFileSystem(&slow);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SaveLoad::Save();
        SaveLoad::finishWrites();
        SaveLoad::SaveConfigGeneral();
        SaveLoad::finishWrites();
        state.SetIterationTime(secondsSince(start));
    }
    SaveLoad::setFileSystem(nullptr);
}
BENCHMARK(BM_WinFrameWritingInTheFrameWithSlowSync)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LoadProgressThroughStore(benchmark::State& state) {
    StoreFolder folder;
    for (auto _ : state) {
        SaveLoad::Load();
        benchmark::DoNotOptimize(SaveLoad::partida.player);
    }
    bytesCounter(state, folder.fileSize());
}
BENCHMARK(BM_LoadProgressThroughStore)->Unit(benchmark::kMicrosecond);

void put32(std::vector<std::uint8_t>& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
}

// A file of the given size that reads to its last record and then fails: an array whose slots
// all name an object that no record carries.
std::vector<std::uint8_t> missingReferences(std::size_t size) {
    std::vector<std::uint8_t> b = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    std::int32_t slots = std::int32_t((size - 40) / 5);
    b.push_back(std::uint8_t(qf::RecordType::BinaryArray));
    put32(b, 1);
    b.push_back(qf::kArraySingle);
    put32(b, 1);
    put32(b, slots);
    b.push_back(std::uint8_t(qf::BinaryType::Object));
    for (std::int32_t i = 0; i < slots; ++i) {
        b.push_back(std::uint8_t(qf::RecordType::MemberReference));
        put32(b, 1000 + i);
    }
    b.push_back(std::uint8_t(qf::RecordType::MessageEnd));
    return b;
}

// A progress file of the given size whose level array names one level in every slot, a level
// whose scene name is long: every copy would cost the whole name.
// Built by hand: the writer never shares objects.
std::vector<std::uint8_t> sharedExpansion(std::size_t size) {
    std::vector<std::uint8_t> b;
    auto str = [&](std::string_view s) {
        auto n = std::uint32_t(s.size());
        for (; n >= 0x80; n >>= 7) b.push_back(std::uint8_t(n | 0x80));
        b.push_back(std::uint8_t(n));
        b.insert(b.end(), s.begin(), s.end());
    };
    auto u8 = [&](auto v) { b.push_back(std::uint8_t(v)); };
    using qf::BinaryType;
    using qf::RecordType;
    b = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    u8(RecordType::BinaryLibrary), put32(b, 2), str("L");
    u8(RecordType::ClassWithMembersAndTypes), put32(b, 1), str("Partida"), put32(b, 5);
    for (auto n : {"EstrellasTomadas", "mundo1", "mundo2", "mundo3", "player"}) str(n);
    u8(0), u8(4), u8(4), u8(4), u8(0);
    u8(8), str("Mundo1"), put32(b, 2), str("Mundo2"), put32(b, 2), str("Mundo3"), put32(b, 2), u8(8);
    put32(b, 2);
    put32(b, 0), u8(RecordType::MemberReference), put32(b, 3), u8(RecordType::MemberReference), put32(b, 3);
    u8(RecordType::MemberReference), put32(b, 3), put32(b, 1);
    u8(RecordType::ClassWithMembersAndTypes), put32(b, 3), str("Mundo1"), put32(b, 5);
    for (auto n : {"idMundo", "Nombre", "desbloqueado", "EstrellasRequeridad", "Niveles"}) str(n);
    u8(0), u8(1), u8(0), u8(0), u8(3), u8(8), u8(1), u8(8), str("L"), put32(b, 2);
    put32(b, 1), u8(RecordType::BinaryObjectString), put32(b, 4), str("w"), u8(0), put32(b, 0);
    u8(RecordType::MemberReference), put32(b, 5);
    u8(RecordType::SystemClassWithMembersAndTypes), put32(b, 5), str("L"), put32(b, 3);
    str("_items"), str("_size"), str("_version"), u8(4), u8(0), u8(0), str("Niveles[]"), put32(b, 2), u8(8), u8(8);
    std::size_t nameLength = size / 2;
    std::int32_t slots = std::int32_t((size - b.size() - nameLength - 200) / 5);
    u8(RecordType::MemberReference), put32(b, 6), put32(b, slots), put32(b, slots);
    u8(RecordType::BinaryArray), put32(b, 6), u8(0), put32(b, 1), put32(b, slots), u8(4), str("Niveles"), put32(b, 2);
    for (std::int32_t i = 0; i < slots; ++i) u8(RecordType::MemberReference), put32(b, 7);
    u8(RecordType::ClassWithMembersAndTypes), put32(b, 7), str("Niveles"), put32(b, 5);
    for (auto n : {"idNivel", "idMundo", "nombreEscena", "desbloqueado", "estrellas"}) str(n);
    u8(0), u8(0), u8(1), u8(0), u8(0), u8(8), u8(8), u8(1), u8(8), put32(b, 2);
    put32(b, 1), put32(b, 1), u8(RecordType::BinaryObjectString), put32(b, 8), str(std::string(nameLength, 'x'));
    u8(0), put32(b, 0), u8(RecordType::MessageEnd);
    return b;
}

void BM_RejectHostile(benchmark::State& state, std::vector<std::uint8_t> (*make)(std::size_t)) {
    std::vector<std::uint8_t> bytes = make(std::size_t(state.range(0)));
    for (auto _ : state) {
        if (qf::read<Partida>(bytes)) state.SkipWithError("hostile file was accepted");
    }
    bytesCounter(state, bytes.size());
    state.SetComplexityN(state.range(0));
}

const bool registered = [] {
    for (auto [name, make] : {std::pair{"BM_RejectMissingReferences", &missingReferences},
                              std::pair{"BM_RejectSharedExpansion", &sharedExpansion}})
        benchmark::RegisterBenchmark(name, BM_RejectHostile, make)
            ->RangeMultiplier(4)
            ->Range(16 << 10, 1 << 20)
            ->Unit(benchmark::kMicrosecond)
            ->Complexity(benchmark::oN);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();

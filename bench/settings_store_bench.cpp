#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/sqlite_store.hpp"

namespace {

// A scratch data folder for one benchmark run.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvain-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// What a busy frame does: a handful of progress writes, then the front end's end-of-frame commit.
void BM_CommitFrameOfTenWrites(benchmark::State& state) {
    ScratchFolder folder;
    platform::SqliteStore store(folder.Path());
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 8; ++i) store.SetInt("Clue " + std::to_string(i) + " found", frame);
        store.SetString("Current Scene", "Harbour " + std::to_string(frame));
        store.SetInt("Current Level", frame);
        store.Commit();
    }
}
BENCHMARK(BM_CommitFrameOfTenWrites);

// The common frame: nothing changed, so the commit must cost next to nothing.
void BM_CommitFrameWithoutWrites(benchmark::State& state) {
    ScratchFolder folder;
    platform::SqliteStore store(folder.Path());
    store.SetInt("Current Level", 1);
    store.Commit();
    for (auto _ : state) {
        store.SetInt("Current Level", 1);
        store.Commit();
    }
}
BENCHMARK(BM_CommitFrameWithoutWrites);

void BM_ReadCachedKey(benchmark::State& state) {
    ScratchFolder folder;
    platform::SqliteStore store(folder.Path());
    for (int i = 0; i < 500; ++i) store.SetInt("Episode " + std::to_string(i) + " unlock", i);
    store.Commit();
    const std::string key = "Episode 250 unlock";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_ReadCachedKey);

}  // namespace

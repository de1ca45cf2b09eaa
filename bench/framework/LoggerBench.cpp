// KIVLogger from 4 threads at once into the GENERAL file: entries per second, and a check
// that no entry was lost or interleaved (every entry whole).

#include "io/Files.h"
#include "logging/KIVLogger.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using KivUtils::Common::Logging::KIVLogger;

namespace {

// The first line of every entry ("[HH-mm-ss]text"), in file order.
std::vector<std::string> entryLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Each entry ends at a blank line, so text after the last "\n\n" is an unfinished entry and is
    // dropped. With "[10-20-30]a\nstack\n\n" only "[10-20-30]a" is kept.
    while (at < content.size()) {
        auto end = content.find("\n\n", at);
        if (end == std::string::npos) break;
        auto lineEnd = content.find('\n', at);
        lines.push_back(content.substr(at, lineEnd - at));
        at = end + 2;
    }
    return lines;
}

} // namespace

static void KIVLogger_FourThreads(benchmark::State& state) {
    constexpr int threads = 4;
    const int perThread = static_cast<int>(state.range(0));
    std::int64_t total = 0;
    bool whole = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<platform::Harness>();
        KIVLogger::Log("warm-up"); // the first call loads the debug information for stack texts
        state.ResumeTiming();
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([t, perThread] {
                for (int i = 0; i < perThread; ++i)
                    KIVLogger::Log("thread " + std::to_string(t) + " entry " + std::to_string(i));
            });
        // Every Log call must have returned before the file is read back.
        for (auto& w : workers) w.join();
        state.PauseTiming();
        auto path = KIVLogger::Instance().FileLogger()->defaultFileWriter()->FullFilePath();
        // An unreadable file yields no lines, which fails the count check below.
        auto lines = entryLines(platform::readTextFile(path).valueOr(""));
        std::set<std::string> texts;
        // Index 0 is the warm-up entry. The prefix takes 10 characters, so "[10-20-30]thread 2
        // entry 7" is stored as "thread 2 entry 7"; the size test comes first to keep the indexing
        // in range.
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (lines[i].size() > 10 && lines[i][0] == '[' && lines[i][9] == ']') texts.insert(lines[i].substr(10));
        for (int t = 0; t < threads; ++t)
            for (int i = 0; i < perThread; ++i)
                whole = whole && texts.count("thread " + std::to_string(t) + " entry " + std::to_string(i)) == 1;
        // The set hides duplicates, so the total is compared too: 4 * 500 + 1 warm-up = 2001.
        whole = whole && lines.size() == static_cast<std::size_t>(threads * perThread + 1);
        total += threads * perThread;
        // Destroyed here, while timing is paused; left to the end of the scope, the teardown would
        // be timed.
        h.reset();
        state.ResumeTiming();
    }
    state.counters["entries_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.counters["all_whole"] = whole ? 1 : 0;
    if (!whole) state.SkipWithError("an entry was lost or interleaved");
}
// The main thread mostly waits in join, so its own CPU time would miss the workers' logging;
// wall-clock time also drives the entries_per_s rate.
BENCHMARK(KIVLogger_FourThreads)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// Property-list reading: our reader (parse and conversion into Values) against a bare pugixml
// parse of the same bytes, in the same run. The document is a large level-like list: an array
// of dictionaries holding strings, integers, reals, booleans and small nested arrays.
// The last line printed is "plist: reader/pugixml time ratio R", where the reader's time
// includes releasing the Values it built (as the bare parse includes freeing its document).
//
// The allocator keeps the memory freed by one read for the next (no trimming, no separate
// mappings for large blocks), so each figure is the parse on a warm heap and does not depend on
// how much of the heap the benchmark before it happened to leave mapped. The first-touch pair
// measures the other extreme, a read on a heap given back to the system, where every page
// either side touches is a fresh one (as at start-up).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "engine/base/BlockPool.h"
#include "engine/io/PlistReader.h"

namespace {

const std::string& document() {
    static const std::string xml = [] {
        std::string s =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
        for (int i = 0; i < 20000; ++i) {
            s += "\t<dict>\n\t\t<key>name</key><string>object-" + std::to_string(i) +
                 " &amp; co</string>\n";
            s += "\t\t<key>type</key><integer>" + std::to_string(i % 13) + "</integer>\n";
            s += "\t\t<key>x</key><real>" + std::to_string(i * 0.37) + "</real>\n";
            s += "\t\t<key>y</key><string>" + std::to_string(i % 640) + ".5</string>\n";
            s += "\t\t<key>visible</key><true/>\n";
            s += "\t\t<key>points</key><array><integer>1</integer><integer>2</integer>"
                 "<real>3.5</real></array>\n\t</dict>\n";
        }
        s += "</array>\n</plist>\n";
        return s;
    }();
    return xml;
}

/// Every benchmark here: times in milliseconds, five repetitions reported as their mean,
/// median and spread.
void timedInMilliseconds(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

/// Gives the freed memory back to the system, outside the timing, before each iteration of a
/// first-touch benchmark: the blocks the Value containers keep for reuse, then the heap.
void startIteration(benchmark::State& state, bool firstTouch) {
    if (!firstTouch) return;
    state.PauseTiming();
    engine::blockpool::trim();
    malloc_trim(0);
    state.ResumeTiming();
}

template <bool kFirstTouch>
void readWithOurReader(benchmark::State& state) {
    const std::string& xml = document();
    for (auto _ : state) {
        startIteration(state, kFirstTouch);
        engine::Value value;
        engine::PlistReader::readBuffer(xml.data(), xml.size(), "bench.plist", value);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

template <bool kFirstTouch>
void readWithPugixml(benchmark::State& state) {
    const std::string& xml = document();
    for (auto _ : state) {
        startIteration(state, kFirstTouch);
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}

void BM_PlistReader(benchmark::State& state) {
    readWithOurReader<false>(state);
}
BENCHMARK(BM_PlistReader)->Apply(timedInMilliseconds);

// The same read with the Values released outside the timing: how much of the reader's time is
// the release of the tree it built.
void BM_PlistReaderWithoutRelease(benchmark::State& state) {
    const std::string& xml = document();
    for (auto _ : state) {
        auto* value = new engine::Value;
        engine::PlistReader::readBuffer(xml.data(), xml.size(), "bench.plist", *value);
        benchmark::DoNotOptimize(value);
        state.PauseTiming();
        delete value;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PlistReaderWithoutRelease)->Apply(timedInMilliseconds);

void BM_Pugixml(benchmark::State& state) {
    readWithPugixml<false>(state);
}
BENCHMARK(BM_Pugixml)->Apply(timedInMilliseconds);

// The same two reads, each on a heap given back to the system before it starts.
void BM_PlistReaderFirstTouch(benchmark::State& state) {
    readWithOurReader<true>(state);
}
BENCHMARK(BM_PlistReaderFirstTouch)->Apply(timedInMilliseconds);

void BM_PugixmlFirstTouch(benchmark::State& state) {
    readWithPugixml<true>(state);
}
BENCHMARK(BM_PugixmlFirstTouch)->Apply(timedInMilliseconds);

/// Console output as usual, and the time per iteration of each benchmark kept for the ratio:
/// the median of its repetitions (so one run disturbed by the rest of the machine moves no
/// figure), or the single run's time when it ran once.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 &&
                       !medians.count(name)) {
                times[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, -1);                // freed memory stays with the process
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);  // the document's copies come from the heap
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("plist: document %zu bytes\n", document().size());
    auto reader = reporter.times.find("BM_PlistReader");
    auto bare = reporter.times.find("BM_Pugixml");
    if (reader == reporter.times.end() || bare == reporter.times.end() || bare->second <= 0) {
        std::printf("plist: reader/pugixml time ratio unknown (both benchmarks must run)\n");
        return 0;
    }
    auto coldReader = reporter.times.find("BM_PlistReaderFirstTouch");
    auto coldBare = reporter.times.find("BM_PugixmlFirstTouch");
    if (coldReader != reporter.times.end() && coldBare != reporter.times.end() &&
        coldBare->second > 0) {
        std::printf("plist: on a heap given back to the system, reader/pugixml time ratio %.2f\n",
                    coldReader->second / coldBare->second);
    }
    if (auto kept = reporter.times.find("BM_PlistReaderWithoutRelease");
        kept != reporter.times.end()) {
        std::printf("plist: reader without the release of its Values/pugixml time ratio %.2f\n",
                    kept->second / bare->second);
    }
    std::printf("plist: reader/pugixml time ratio %.2f\n", reader->second / bare->second);
    return 0;
}

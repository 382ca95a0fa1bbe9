#pragma once

// The part of Google Benchmark's interface the physics benchmark uses, for the browser build,
// where the library is not available: each registered benchmark runs its fixed number of
// iterations once, in registration order, and prints its time and counters.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchmark {

/// The unit a benchmark's time is printed in.
enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

/// One benchmark's run: the iterations to make, the time they took and the counters set.
class State {
public:
    /// A run of iterations.
    explicit State(int64_t iterations) : iterations_(iterations) {}

    /// What a loop over the state yields each iteration; its own destructor keeps the
    /// compiler from calling the loop variable unused, as the real library's does.
    struct Value {
        ~Value() {}
    };
    /// Counts the iterations down.
    class Iterator {
    public:
        /// An iterator with left iterations to go.
        explicit Iterator(int64_t left) : left_(left) {}
        /// This iteration's (empty) value.
        Value operator*() const { return {}; }
        /// One iteration fewer to go.
        Iterator& operator++() {
            --left_;
            return *this;
        }
        /// Whether the iterations left differ (the loop goes on until none are).
        bool operator!=(const Iterator& other) const { return left_ != other.left_; }

    private:
        int64_t left_;
    };
    /// The first of the run's iterations.
    Iterator begin() const { return Iterator(iterations_); }
    /// Past the last iteration.
    Iterator end() const { return Iterator(0); }

    /// Adds seconds to the manually measured time of the run.
    void SetIterationTime(double seconds) { seconds_ += seconds; }
    /// Seconds measured so far.
    double Seconds() const { return seconds_; }
    /// Iterations of the run.
    int64_t Iterations() const { return iterations_; }

    /// Named figures printed after the time.
    std::map<std::string, double> counters;

private:
    int64_t iterations_;
    double seconds_ = 0.0;
};

namespace internal {

/// A registered benchmark and its settings.
class Benchmark {
public:
    /// The benchmark's body.
    using Function = void (*)(State&);

    /// Registers function under name.
    Benchmark(const char* name, Function function) : name_(name), function_(function) {
        Registry().push_back(this);
    }
    /// Runs the body this many times.
    Benchmark* Iterations(int64_t iterations) {
        iterations_ = iterations;
        return this;
    }
    /// The body measures its own time (SetIterationTime), which is always used when set.
    Benchmark* UseManualTime() { return this; }
    /// Times are always printed in milliseconds.
    Benchmark* Unit(TimeUnit) { return this; }

    /// Runs the benchmark and prints one line: name, time per iteration in ms, counters.
    void Run() const {
        State state(iterations_);
        auto start = std::chrono::steady_clock::now();
        function_(state);
        double seconds =
            state.Seconds() > 0.0
                ? state.Seconds()
                : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s %.3f ms/iteration", name_, seconds * 1000.0 / iterations_);
        for (const auto& [name, value] : state.counters) {
            std::printf(" %s=%g", name.c_str(), value);
        }
        std::printf("\n");
    }

    /// Every benchmark registered, in order.
    static std::vector<Benchmark*>& Registry() {
        static std::vector<Benchmark*> registry;
        return registry;
    }

private:
    const char* name_;
    Function function_;
    int64_t iterations_ = 1;
};

}  // namespace internal

/// Takes no options.
inline void Initialize(int*, char**) {}
/// Runs every registered benchmark.
inline void RunSpecifiedBenchmarks() {
    for (const internal::Benchmark* benchmark : internal::Benchmark::Registry()) {
        benchmark->Run();
    }
}
/// Nothing to tear down.
inline void Shutdown() {}

}  // namespace benchmark

#define HOP_BENCHMARK_NAME2(line) hopBenchmark##line
#define HOP_BENCHMARK_NAME(line) HOP_BENCHMARK_NAME2(line)
#define BENCHMARK(function)                                                                  \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* HOP_BENCHMARK_NAME(__LINE__) = \
        (new ::benchmark::internal::Benchmark(#function, function))
/// Registers function called with the arguments after name, as "function/name".
#define BENCHMARK_CAPTURE(function, name, ...)                                               \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* HOP_BENCHMARK_NAME(__LINE__) = \
        (new ::benchmark::internal::Benchmark(                                               \
            #function "/" #name, [](::benchmark::State& state) { function(state, __VA_ARGS__); }))

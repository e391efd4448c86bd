#pragma once
// Counts every heap allocation of the program (its own operator new), so a benchmark can report
// what a steady frame allocates. Include it from exactly one source file of a program: it
// replaces the global operator new and delete.
//
// FS_BENCH_TRACE_ALLOCS=N (read by countingBenchmarkMain) prints the call stacks of the first N
// allocations made while g_steady is set to stderr (addresses resolve with addr2line -Cfe <program>).
//
// FS_BENCH_PERF_CTL=<fifo> has setSteady() tell a `perf record --control=fifo:<fifo> -D -1` when
// the steady frames begin and end, so a profile holds them and not the set-up before them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>
#include <execinfo.h>

namespace {
std::atomic<std::uint64_t> g_allocations{0};

std::atomic<bool> g_steady{false};
std::atomic<int> g_tracesLeft{0};
thread_local bool t_tracing = false;

void counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (!g_steady.load(std::memory_order_relaxed) || t_tracing || g_tracesLeft.load() <= 0) return;
    t_tracing = true;
    --g_tracesLeft;
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, 2);
    std::fputs("----\n", stderr);
    t_tracing = false;
}

void* allocate(std::size_t size) {
    counted();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    counted();
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants the size to be a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    counted();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    counted();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {
// Marks the stretch of steady frames: allocations in it are traced, and perf is told.
[[maybe_unused]] void setSteady(bool on) {
    g_steady = on;
    static std::FILE* perf = [] {
        const char* path = std::getenv("FS_BENCH_PERF_CTL");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    if (!perf) return;
    std::fputs(on ? "enable\n" : "disable\n", perf);
    std::fflush(perf);
}

// The allocations made from its making to a report, per benchmark iteration.
class AllocationWindow {
  public:
    AllocationWindow() : start_(g_allocations.load(std::memory_order_relaxed)) {}
    benchmark::Counter perIteration(const benchmark::State& state) const {
        const auto made = static_cast<double>(g_allocations.load(std::memory_order_relaxed) - start_);
        const auto n = static_cast<double>(state.iterations());
        return benchmark::Counter(n > 0 ? made / n : 0.0);
    }

  private:
    std::uint64_t start_;
};

// A program's main: arms the traces FS_BENCH_TRACE_ALLOCS asks for, then runs the benchmarks
// chosen on the command line; `registerMore` adds benchmarks made at run time.
[[maybe_unused]] int countingBenchmarkMain(int argc, char** argv, void (*registerMore)() = nullptr) {
    if (const char* traces = std::getenv("FS_BENCH_TRACE_ALLOCS")) {
        void* warm[1];
        backtrace(warm, 1); // its first call loads the unwinder, which allocates
        g_tracesLeft = std::atoi(traces);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (registerMore) registerMore();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
} // namespace

/*
 * Times the scrambling and unscrambling of packets of three sizes and reports bytes per second.
 * One template serves both directions, and its buffer and stream state are made once and carried
 * through the iterations.
 */
#include "ComLayer/Socket_v1/PacketScrambler.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace
{

// Packets of the given size, scrambled or unscrambled one after the other as a connection's stream is.
template <bool Scramble>
void scrambleStream(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    // The spare bytes are room beyond the packet, and the size passed on does not count them.
    std::vector<std::uint8_t> buffer(size + PacketScrambler::SpareBytes);
    std::iota(buffer.begin(), buffer.end(), std::uint8_t{0});
    ScrambleState stream{0, 0x7D5F287A};
    for (auto _ : state)
    {
        if constexpr (Scramble)
            PacketScrambler::scramble(buffer, size, stream);
        else
            benchmark::DoNotOptimize(PacketScrambler::unscramble(buffer, size, stream));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

BENCHMARK(scrambleStream<true>)->Name("Scrambler/send")->Arg(64)->Arg(1024)->Arg(8192);
BENCHMARK(scrambleStream<false>)->Name("Scrambler/receive")->Arg(64)->Arg(1024)->Arg(8192);

}

/*
 * Checks a pool that hands out memory in whole chunks, through its counters, its marking of fresh
 * and freed bytes, its log messages and its dump. Fixed cases pin down rounding and growth, and a
 * long random run compares the pool with a simple map of what is in use. FreeMemory() is given the
 * size of the request again, so the tests keep it with each pointer.
 */
#include "Net/Common/MemoryPool.h"

#include <stage/Log.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace
{

constexpr std::size_t Chunk = 16;

TEST(MemoryPool, HandsOutWholeChunksAndMarksFreshAndFreedMemory)
{
    MemPool::CMemoryPool pool(64, Chunk, 0, true);
    EXPECT_EQ(pool.poolSize(), 64);
    EXPECT_EQ(pool.chunkCount(), 4);

    auto* first = static_cast<std::uint8_t*>(pool.GetMemory(17));
    // 17 bytes need two chunks of 16, so 32 are in use. Byte 31 lies beyond the request but within
    // its last chunk, and is marked too.
    EXPECT_EQ(pool.usedSize(), 32);
    EXPECT_EQ(pool.freeSize(), 32);
    EXPECT_EQ(first[31], MemPool::CMemoryPool::NewMemoryMark);
    EXPECT_TRUE(pool.IsValidPointer(first));
    EXPECT_FALSE(pool.IsValidPointer(first + 1));

    pool.FreeMemory(first, 17);
    EXPECT_EQ(pool.usedSize(), 0);
    EXPECT_EQ(pool.freeSize(), 64);
    EXPECT_EQ(pool.objectCount(), 0);
    // The pool still owns the block after the free, so its bytes can be read here.
    EXPECT_EQ(first[0], MemPool::CMemoryPool::FreedMemoryMark);
    EXPECT_EQ(first[31], MemPool::CMemoryPool::FreedMemoryMark);

    // A second free of the same pointer, or a pointer from elsewhere, changes nothing and is told.
    std::vector<std::string> log;
    stage::setLogSink([&](std::string_view line) { log.emplace_back(line); });
    int elsewhere = 0;
    pool.FreeMemory(first, 17);
    pool.FreeMemory(&elsewhere, sizeof elsewhere);
    // The sink refers to the local log, so it has to be taken away before that goes out of scope.
    stage::setLogSink({});
    EXPECT_EQ(pool.freeSize(), 64);
    EXPECT_THAT(log, testing::ElementsAre("CMemoryPool ERROR : Request to delete more Memory then allocated.",
                                          "CMemoryPool ERROR : Requested Pointer not in Memory Pool"));
}

TEST(MemoryPool, GrowsByAtLeastTheMinimalAllocationAndNeverSpansTwoBlocks)
{
    MemPool::CMemoryPool pool(32, Chunk, 80, false);
    void* small = pool.GetMemory(16);
    // One chunk is left, too small: the pool grows by the minimal allocation, and the request stays in that block.
    void* wide = pool.GetMemory(48);
    EXPECT_EQ(pool.poolSize(), 32 + 80);
    EXPECT_NE(wide, small);
    std::memset(wide, 1, 48);
    // 200 bytes round up to 13 chunks, or 208 bytes. That is more than the minimal growth of 80,
    // so the pool grows by the 208.
    void* huge = pool.GetMemory(200);
    EXPECT_EQ(pool.poolSize(), 32 + 80 + 208);
    std::memset(huge, 2, 200);
    EXPECT_EQ(pool.objectCount(), 3);
}

TEST(MemoryPool, RandomUseMatchesASimpleModel)
{
    // The model: what is handed out, with a byte that fills it. Writing the whole request shows overlaps through the
    // bytes and runs past a block's end through the address sanitizer.
    std::mt19937 random(7);
    MemPool::CMemoryPool pool(256, Chunk, 64, true);
    std::map<std::uint8_t*, std::pair<std::size_t, std::uint8_t>> live;
    for (int step = 0; step < 4000; ++step)
    {
        // Two steps in three allocate, so the number of live pieces rises and the pool has to
        // grow. The fixed seed repeats the same sequence in each run.
        if (live.empty() || random() % 3 != 0)
        {
            const std::size_t size = random() % 100;
            auto* memory = static_cast<std::uint8_t*>(pool.GetMemory(size));
            // Sizes start at 0, and even an empty request must get an address that no live piece
            // has.
            ASSERT_FALSE(live.contains(memory));
            const auto fill = static_cast<std::uint8_t>(step);
            std::memset(memory, fill, size);
            live[memory] = {size, fill};
        }
        else
        {
            auto gone = std::next(live.begin(), static_cast<std::ptrdiff_t>(random() % live.size()));
            pool.FreeMemory(gone->first, gone->second.first);
            live.erase(gone);
        }
        ASSERT_EQ(pool.usedSize() + pool.freeSize(), pool.poolSize());
        ASSERT_EQ(pool.objectCount(), live.size());
    }
    std::size_t used = 0;
    for (const auto& [memory, content] : live)
    {
        const auto [size, fill] = content;
        // The same rounding as the pool's, with one chunk as the least: 0 bytes count as 16, 17 as
        // 32 and 99 as 112.
        used += std::max<std::size_t>(1, (size + Chunk - 1) / Chunk) * Chunk;
        EXPECT_EQ(std::count(memory, memory + size, fill), static_cast<std::ptrdiff_t>(size));
    }
    EXPECT_EQ(pool.usedSize(), used);
}

TEST(MemoryPool, DumpsEveryChunkInOrder)
{
    MemPool::CMemoryPool pool(32, Chunk, 0, true);
    std::memset(pool.GetMemory(Chunk), 'a', Chunk);
    const auto path = std::filesystem::path(testing::TempDir()) / "pool.dump";
    ASSERT_TRUE(pool.WriteMemoryDumpToFile(path.string()));
    std::ifstream file(path, std::ios::binary);
    const std::string dump{std::istreambuf_iterator<char>(file), {}};
    // The dump is the raw bytes of used and free chunks alike; the second chunk was never handed
    // out and still has its fresh mark.
    EXPECT_EQ(dump, std::string(Chunk, 'a') + std::string(Chunk, '\xFF'));
    std::filesystem::remove(path);
}

}

// A chunked memory pool: it hands out memory in whole chunks of one size from blocks that it allocates as it grows,
// and can mark fresh and freed memory with fill bytes so that stale use shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace MemPool
{

class IMemoryBlock
{
public:
    virtual ~IMemoryBlock() = default;
    virtual void* GetMemory(std::size_t size) = 0;
    virtual void FreeMemory(void* pointer, std::size_t size) = 0;
};

/// One chunk of a block.
struct SMemoryChunk
{
    std::uint8_t* Data = nullptr;
    /// Bytes from this chunk to the end of its block: a request never spans two blocks, which are not contiguous.
    std::size_t DataSize = 0;
    /// Bytes handed out from this chunk onward, 0 when free.
    std::size_t UsedSize = 0;
    bool IsAllocationChunk = false; // the first chunk of its block
    SMemoryChunk* Next = nullptr;
};

class CMemoryPool : public IMemoryBlock
{
public:
    static constexpr std::uint8_t NewMemoryMark = 0xFF;
    static constexpr std::uint8_t FreedMemoryMark = 0xAA;

    CMemoryPool(std::size_t initialSize, std::size_t chunkSize, std::size_t minimalAllocation, bool markMemory);
    CMemoryPool(const CMemoryPool&) = delete;
    CMemoryPool& operator=(const CMemoryPool&) = delete;
    ~CMemoryPool() override;

    /// Whole chunks for the request, growing the pool when no free run of chunks within one block holds it.
    void* GetMemory(std::size_t size) override;
    /// Gives back what GetMemory handed out at that pointer; anything else is ignored. The size is not needed.
    void FreeMemory(void* pointer, std::size_t size) override;

    bool IsValidPointer(const void* pointer) const { return FindChunkHoldingPointerTo(pointer) != nullptr; }
    bool WriteMemoryDumpToFile(const std::string& path) const;

    std::size_t poolSize() const { return m_poolSize; }
    std::size_t usedSize() const { return m_usedSize; }
    std::size_t freeSize() const { return m_freeSize; }
    unsigned int chunkCount() const { return m_chunkCount; }
    unsigned int objectCount() const { return m_objectCount; }

private:
    bool AllocateMemory(std::size_t size);
    std::size_t CalculateNeededChunks(std::size_t size) const;
    std::size_t CalculateBestMemoryBlockSize(std::size_t size) const;
    SMemoryChunk* FindChunkSuitableToHoldMemory(std::size_t size);
    SMemoryChunk* SkipChunks(SMemoryChunk* chunk, std::size_t count) const;
    void SetMemoryChunkValues(SMemoryChunk* chunk, std::size_t size);
    void LinkChunksToData(SMemoryChunk* records, std::size_t count, std::uint8_t* block);
    void RecalcChunkMemorySize(SMemoryChunk* chunk, std::size_t count);
    static void SetChunkDefaults(SMemoryChunk& record) { record = {}; }
    SMemoryChunk* FindChunkHoldingPointerTo(const void* pointer) const;
    void FreeAllAllocatedMemory();
    void DeallocateAllChunks();
    static std::size_t MaxValue(std::size_t a, std::size_t b) { return a > b ? a : b; }
    bool isRunFree(SMemoryChunk* chunk, std::size_t chunks) const;

    SMemoryChunk* m_ptrFirstChunk = nullptr;
    SMemoryChunk* m_ptrLastChunk = nullptr;
    SMemoryChunk* m_ptrCursorChunk = nullptr;
    std::size_t m_poolSize = 0;
    std::size_t m_usedSize = 0;
    std::size_t m_freeSize = 0;
    std::size_t m_chunkSize;
    unsigned int m_chunkCount = 0;
    unsigned int m_objectCount = 0;
    bool m_markMemory;
    std::size_t m_minimalAllocation;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_blocks;
    std::vector<std::unique_ptr<SMemoryChunk[]>> m_records;
};

}

#include "Net/Common/MemoryPool.h"

#include <stage/Log.h>

#include <cstring>
#include <fstream>
#include <new>

namespace MemPool
{
namespace
{

/// A use of the pool that cannot be right; the pool stays as it was and says so.
void fault(const char* what)
{
    stage::log("CMemoryPool %s", what);
}

}

CMemoryPool::CMemoryPool(std::size_t initialSize, std::size_t chunkSize, std::size_t minimalAllocation, bool markMemory)
    : m_chunkSize(MaxValue(chunkSize, 1)), m_markMemory(markMemory), m_minimalAllocation(minimalAllocation)
{
    if (initialSize > 0)
        AllocateMemory(initialSize);
}

CMemoryPool::~CMemoryPool()
{
    FreeAllAllocatedMemory();
    DeallocateAllChunks();
}

void* CMemoryPool::GetMemory(std::size_t size)
{
    const std::size_t bestSize = CalculateBestMemoryBlockSize(size);
    SMemoryChunk* chunk = FindChunkSuitableToHoldMemory(bestSize);
    while (!chunk)
    {
        if (!AllocateMemory(MaxValue(bestSize, CalculateBestMemoryBlockSize(m_minimalAllocation))))
            return nullptr;
        chunk = FindChunkSuitableToHoldMemory(bestSize);
    }
    m_usedSize += bestSize;
    m_freeSize -= bestSize;
    ++m_objectCount;
    SetMemoryChunkValues(chunk, bestSize);
    return chunk->Data;
}

void CMemoryPool::FreeMemory(void* pointer, std::size_t)
{
    SMemoryChunk* chunk = FindChunkHoldingPointerTo(pointer);
    // Not handed out here, or given back already: nothing to free.
    if (!chunk)
        return fault("ERROR : Requested Pointer not in Memory Pool");
    if (chunk->UsedSize == 0 || m_objectCount == 0)
        return fault("ERROR : Request to delete more Memory then allocated.");
    for (std::size_t chunks = CalculateNeededChunks(chunk->UsedSize); chunks > 0; --chunks, chunk = chunk->Next)
    {
        chunk->UsedSize = 0;
        m_usedSize -= m_chunkSize;
        m_freeSize += m_chunkSize;
        if (m_markMemory)
            std::memset(chunk->Data, FreedMemoryMark, m_chunkSize);
    }
    --m_objectCount;
}

bool CMemoryPool::AllocateMemory(std::size_t size)
{
    const std::size_t chunks = CalculateNeededChunks(size);
    const std::size_t bestSize = chunks * m_chunkSize;
    std::unique_ptr<std::uint8_t[]> newBlock(new (std::nothrow) std::uint8_t[bestSize]);
    std::unique_ptr<SMemoryChunk[]> newRecords(new (std::nothrow) SMemoryChunk[chunks]);
    if (!newBlock || !newRecords)
    {
        fault("Error : System ran out of Memory");
        return false;
    }
    auto& block = m_blocks.emplace_back(std::move(newBlock));
    auto& records = m_records.emplace_back(std::move(newRecords));
    m_poolSize += bestSize;
    m_freeSize += bestSize;
    m_chunkCount += static_cast<unsigned int>(chunks);
    if (m_markMemory)
        std::memset(block.get(), NewMemoryMark, bestSize);
    LinkChunksToData(records.get(), chunks, block.get());
    return true;
}

std::size_t CMemoryPool::CalculateNeededChunks(std::size_t size) const
{
    // An empty request still gets a chunk of its own, so that no two requests share one.
    return MaxValue(size / m_chunkSize + (size % m_chunkSize != 0 ? 1 : 0), 1);
}

std::size_t CMemoryPool::CalculateBestMemoryBlockSize(std::size_t size) const
{
    return CalculateNeededChunks(size) * m_chunkSize;
}

SMemoryChunk* CMemoryPool::FindChunkSuitableToHoldMemory(std::size_t size)
{
    const std::size_t chunks = CalculateNeededChunks(size);
    SMemoryChunk* chunk = m_ptrCursorChunk ? m_ptrCursorChunk : m_ptrFirstChunk;
    for (std::size_t steps = 0; chunk && steps < m_chunkCount;)
    {
        if (chunk->UsedSize == 0 && chunk->DataSize >= size && isRunFree(chunk, chunks))
        {
            m_ptrCursorChunk = chunk;
            return chunk;
        }
        // A chunk in use is passed together with the rest of its request.
        const std::size_t skip = chunk->UsedSize ? CalculateNeededChunks(chunk->UsedSize) : 1;
        for (std::size_t i = 0; i < skip && steps < m_chunkCount; ++i, ++steps)
            chunk = chunk->Next ? chunk->Next : m_ptrFirstChunk;
    }
    return nullptr;
}

bool CMemoryPool::isRunFree(SMemoryChunk* chunk, std::size_t chunks) const
{
    for (; chunks > 0; --chunks, chunk = chunk->Next)
        if (!chunk || chunk->UsedSize != 0)
            return false;
    return true;
}

SMemoryChunk* CMemoryPool::SkipChunks(SMemoryChunk* chunk, std::size_t count) const
{
    for (; chunk && count > 0; --count)
        chunk = chunk->Next;
    if (!chunk)
        fault("Error : Chunk == NULL was not expected.");
    return chunk;
}

void CMemoryPool::SetMemoryChunkValues(SMemoryChunk* chunk, std::size_t size)
{
    if (!chunk)
        return fault("Error : Invalid NULL-Pointer passed");
    // Every chunk of the request is marked, with what is handed out from it onward.
    for (std::size_t left = size; chunk && left > 0; chunk = chunk->Next)
    {
        chunk->UsedSize = left;
        left -= left < m_chunkSize ? left : m_chunkSize;
    }
}

void CMemoryPool::LinkChunksToData(SMemoryChunk* records, std::size_t count, std::uint8_t* block)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        SMemoryChunk& record = records[i];
        SetChunkDefaults(record);
        record.Data = block + i * m_chunkSize;
        record.IsAllocationChunk = i == 0;
        if (m_ptrLastChunk)
            m_ptrLastChunk->Next = &record;
        else
            m_ptrFirstChunk = &record;
        m_ptrLastChunk = &record;
    }
    RecalcChunkMemorySize(records, count);
}

void CMemoryPool::RecalcChunkMemorySize(SMemoryChunk* chunk, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, chunk = chunk->Next)
    {
        if (!chunk)
            return fault("Error : ptrChunk == NULL");
        chunk->DataSize = (count - i) * m_chunkSize;
    }
}

SMemoryChunk* CMemoryPool::FindChunkHoldingPointerTo(const void* pointer) const
{
    for (SMemoryChunk* chunk = m_ptrFirstChunk; chunk; chunk = chunk->Next)
        if (chunk->Data == pointer)
            return chunk;
    return nullptr;
}

bool CMemoryPool::WriteMemoryDumpToFile(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    bool written = false;
    for (const SMemoryChunk* chunk = m_ptrFirstChunk; file && chunk; chunk = chunk->Next)
    {
        file.write(reinterpret_cast<const char*>(chunk->Data), static_cast<std::streamsize>(m_chunkSize));
        written = written || static_cast<bool>(file);
    }
    return written && static_cast<bool>(file);
}

void CMemoryPool::FreeAllAllocatedMemory()
{
    m_blocks.clear();
}

void CMemoryPool::DeallocateAllChunks()
{
    m_records.clear();
    m_ptrFirstChunk = m_ptrLastChunk = m_ptrCursorChunk = nullptr;
    m_chunkCount = 0;
}

}

#include "foundation/memory/CSBlob.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/memory/EProcessSingleton.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/VirtualMemory.h"

namespace {

constexpr uint64_t kPage = 4096;
constexpr uint64_t kHeapStep = 256;

uint64_t RoundUp(uint64_t n, uint64_t step) { return (n + step - 1) / step * step; }

// The one lock of every blob of the process, shared with the other modules through the
// process registry. Like the string pool it lives until the process ends: blobs held by
// other statics may be released after any module teardown.
sys::CriticalSection& BlobLock()
{
    static std::atomic<sys::CriticalSection*> cached{nullptr};
    sys::CriticalSection* cs = cached.load(std::memory_order_acquire);
    if (cs)
        return *cs;

    static EProcessSingleton* handle = new EProcessSingleton("NUV_CSBlob");
    cs = &handle->ObjectOrCreate<sys::CriticalSection>();
    cached.store(cs, std::memory_order_release);
    return *cs;
}

} // namespace

uint64_t CSBlob::BlockCapacity(uint32_t n)
{
    const uint64_t total = uint64_t{n} + kHeaderSize;
    if (RoundUp(total, kPage) < kPageBlockCapacity)
        return RoundUp(total, kHeapStep);
    return RoundUp(total, kPage);
}

BlobBlock* CSBlob::NewBlock(uint32_t n)
{
    const uint64_t capacity = BlockCapacity(n);
    if (capacity > UINT32_MAX)
        throw std::bad_alloc();
    void* memory = capacity >= kPageBlockCapacity ? sys::VirtualAlloc(capacity) : std::malloc(capacity);
    if (!memory)
        throw std::bad_alloc();
    auto* block = static_cast<BlobBlock*>(memory);
    block->refs = 1;
    block->size = n;
    block->capacity = static_cast<uint32_t>(capacity);
    return block;
}

void CSBlob::FreeBlock(BlobBlock* block)
{
    if (block->capacity >= kPageBlockCapacity)
        sys::VirtualFree(block, block->capacity);
    else
        std::free(block);
}

CSBlob::CSBlob(const CSBlob& other)
{
    sys::SingleLock guard(BlobLock());
    m_block = other.m_block;
    if (m_block)
        ++m_block->refs;
}

CSBlob::~CSBlob()
{
    if (m_block)
        Release();
}

CSBlob& CSBlob::operator=(const CSBlob& other)
{
    sys::SingleLock guard(BlobLock());
    if (m_block != other.m_block) {
        ReleaseLocked();
        m_block = other.m_block;
        if (m_block)
            ++m_block->refs;
    }
    return *this;
}

CSBlob& CSBlob::operator=(CSBlob&& other) noexcept
{
    if (this != &other) {
        if (m_block)
            Release();
        m_block = other.m_block;
        other.m_block = nullptr;
    }
    return *this;
}

void CSBlob::ReleaseLocked()
{
    if (m_block && --m_block->refs == 0)
        FreeBlock(m_block);
    m_block = nullptr;
}

void CSBlob::Allocate(uint32_t n)
{
    sys::SingleLock guard(BlobLock());
    BlobBlock* fresh = n ? NewBlock(n) : nullptr;
    ReleaseLocked();
    m_block = fresh;
}

void CSBlob::Release()
{
    sys::SingleLock guard(BlobLock());
    ReleaseLocked();
}

void CSBlob::Unshare()
{
    sys::SingleLock guard(BlobLock());
    if (!m_block || m_block->refs <= 1)
        return;
    BlobBlock* copy = NewBlock(m_block->size);
    std::memcpy(copy->Data(), m_block->Data(), m_block->size);
    --m_block->refs;
    m_block = copy;
}

void CSBlob::ChangeSize(uint32_t n, bool keepBytes)
{
    sys::SingleLock guard(BlobLock());
    if (n == 0) {
        ReleaseLocked();
        return;
    }
    if (!m_block) {
        m_block = NewBlock(n);
        return;
    }
    const uint64_t room = m_block->capacity - kHeaderSize;
    if (room >= n && room <= 2 * uint64_t{n}) {
        if (m_block->refs > 1) {
            // The private copy must have room for the new size, not only for the old one.
            BlobBlock* copy = NewBlock(std::max(n, m_block->size));
            std::memcpy(copy->Data(), m_block->Data(), m_block->size);
            --m_block->refs;
            m_block = copy;
        }
        m_block->size = n;
        return;
    }
    BlobBlock* fresh = NewBlock(n);
    if (keepBytes)
        std::memcpy(fresh->Data(), m_block->Data(), std::min(n, m_block->size));
    ReleaseLocked();
    m_block = fresh;
}

void CSBlob::SetSize(uint32_t n) { ChangeSize(n, false); }

void CSBlob::Resize(uint32_t n) { ChangeSize(n, true); }

const unsigned char* CSBlob::GetData() const
{
    sys::SingleLock guard(BlobLock());
    return m_block ? m_block->Data() : nullptr;
}

unsigned char* CSBlob::GetWritableData()
{
    Unshare();
    sys::SingleLock guard(BlobLock());
    return m_block ? m_block->Data() : nullptr;
}

uint32_t CSBlob::GetSize() const
{
    sys::SingleLock guard(BlobLock());
    return m_block ? m_block->size : 0;
}

uint32_t CSBlob::GetCapacity() const
{
    sys::SingleLock guard(BlobLock());
    return m_block ? m_block->capacity : 0;
}

int32_t CSBlob::RefCount() const
{
    sys::SingleLock guard(BlobLock());
    return m_block ? m_block->refs : 0;
}

unsigned char* EBlobHolder::GetBuffer()
{
    m_word |= kHasBlob;
    return m_blob.GetWritableData();
}

bool EBlobHolder::SetData(const void* bytes, uint32_t n)
{
    if (n > kMaxSize || (n && !bytes))
        return false;
    const unsigned char* data = m_blob.GetData();
    const auto* source = static_cast<const unsigned char*>(bytes);
    // Bytes of this very blob must outlive the resize that may replace its block.
    CSBlob keepAlive;
    if (data && source >= data && source < data + m_blob.GetSize())
        keepAlive = m_blob;
    m_blob.SetSize(n);
    Record(n);
    if (n)
        std::memcpy(m_blob.GetWritableData(), bytes, n);
    return true;
}

bool EBlobHolder::SetSize(uint32_t n)
{
    if (n > kMaxSize)
        return false;
    if (n != GetSize()) {
        Record(n);
        m_blob.Resize(n);
    }
    return true;
}

uint32_t EBlobHolder::GetReadableSize() const { return std::min(GetSize(), m_blob.GetSize()); }

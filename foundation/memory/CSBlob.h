#pragma once
// Reference-counted, copy-on-write bytes of blob fields (images, sounds, rich text, any large
// value of a record), and EBlobHolder, the value a blob field stores: a packed word with the
// size and flags, and the blob. Blocks may be shared by owners on several threads and in
// several modules, so every reference change happens under one process-wide lock.
#include <cstdint>

// A block: this header, then the data.
struct BlobBlock {
    int32_t refs;
    uint32_t size;     // bytes of data in use
    uint32_t capacity; // bytes of the whole block, header included

    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this + 1); }
};
static_assert(sizeof(BlobBlock) == 12, "the block header is shared between modules");

class CSBlob {
public:
    static constexpr uint32_t kHeaderSize = sizeof(BlobBlock);
    // Capacities from here on are whole pages of their own; below, heap blocks.
    static constexpr uint32_t kPageBlockCapacity = 8192;

    CSBlob() noexcept = default;
    CSBlob(const CSBlob& other);
    CSBlob(CSBlob&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    ~CSBlob();
    CSBlob& operator=(const CSBlob& other);
    CSBlob& operator=(CSBlob&& other) noexcept;

    // Replaces the blob by a new block for n bytes (none for 0).
    void Allocate(uint32_t n);
    void Release();
    // A block with other holders is replaced by a private copy of its bytes.
    void Unshare();
    // The size becomes n. A block whose room is at least n and at most 2n stays (the bytes
    // kept); otherwise a new block replaces it and the bytes are lost.
    void SetSize(uint32_t n);
    // As SetSize, but a replacement block receives the first min(n, old size) bytes.
    void Resize(uint32_t n);

    const unsigned char* GetData() const;
    unsigned char* GetWritableData();
    uint32_t GetSize() const;
    // Bytes of the block, header included; 0 without a block.
    uint32_t GetCapacity() const;
    int32_t RefCount() const;

    // The capacity of a block for n data bytes: n + 12 in 256-byte steps while that is at
    // most 4,096, else in whole 4,096-byte pages.
    static uint64_t BlockCapacity(uint32_t n);

private:
    static BlobBlock* NewBlock(uint32_t n);
    static void FreeBlock(BlobBlock* block);
    void ReleaseLocked();
    void ChangeSize(uint32_t n, bool keepBytes);

    BlobBlock* m_block = nullptr;
};

class EBlobHolder {
public:
    // The word: the size in bits 8-31, has-blob in bit 7, bits 4-6 the owning field's, 0-3 flags.
    static constexpr uint32_t kMaxSize = 0xFFFFFF;
    static constexpr uint32_t kHasBlob = 0x80;

    EBlobHolder() = default;

    // Sets has-blob; the blob's data, made private for writing.
    unsigned char* GetBuffer();
    const unsigned char* GetData() const { return m_blob.GetData(); }
    // The n bytes become the blob's. A size the word cannot record is refused (false).
    bool SetData(const void* bytes, uint32_t n);
    // Records a new size and resizes the blob, keeping its first bytes; the recorded size
    // changes nothing. A size the word cannot record is refused (false).
    bool SetSize(uint32_t n);

    uint32_t GetSize() const { return m_word >> 8; }
    // The bytes that may be read: the recorded size, never past the blob's own.
    uint32_t GetReadableSize() const;
    bool HasBlob() const { return (m_word & kHasBlob) != 0; }
    uint32_t GetWord() const { return m_word; }
    void SetWord(uint32_t word) { m_word = word; }
    const CSBlob& GetBlob() const { return m_blob; }
    CSBlob& GetBlob() { return m_blob; }

private:
    void Record(uint32_t n) { m_word = (n << 8) | (m_word & 0x7F) | kHasBlob; }

    uint32_t m_word = 0;
    CSBlob m_blob;
};

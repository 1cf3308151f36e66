#pragma once
// The online publication library as the engine uses it: a file content (one produced file,
// its category and type, and the folder it is published from), a set of files under one
// publication header, and the process's queue of sets waiting to be published. Contents and
// sets are reference counted and shared between requests, documents and the queue; texts are
// code page 1252 bytes.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Reference counting shared by the publication objects: the count starts at 1 (the
// creator's), the last Release deletes.
class EPVSCounted {
public:
    EPVSCounted() = default;
    EPVSCounted(const EPVSCounted&) = delete;
    EPVSCounted& operator=(const EPVSCounted&) = delete;

    int32_t AddRef() { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    int32_t Release();
    int32_t RefCount() const { return m_refs.load(std::memory_order_relaxed); }

protected:
    virtual ~EPVSCounted() = default;

private:
    std::atomic<int32_t> m_refs{1};
};

class EPVSFileContent : public EPVSCounted {
public:
    // Each content is given a working folder of its own, "PVS\<n>".
    explicit EPVSFileContent(const std::string& name);

    const std::string& GetName() const { return m_name; }
    // 0 prepared, 1 being generated, 2 produced.
    int32_t GetState() const { return m_state.load(); }
    void SetState(int32_t state) { m_state.store(state); }
    const std::string& GetPathMaster() const { return m_pathMaster; }
    void SetPathMaster(const std::string& path) { m_pathMaster = path; }
    const std::string& GetCategory() const { return m_category; }
    void SetCategory(const std::string& category) { m_category = category; }
    const std::string& GetType() const { return m_type; }
    void SetType(const std::string& type) { m_type = type; }

private:
    std::string m_name;
    std::atomic<int32_t> m_state{0};
    std::string m_pathMaster;
    std::string m_category;
    std::string m_type;
};

struct EPVSPublicationHeader {
    std::string title;
    std::string target;
    friend bool operator==(const EPVSPublicationHeader&, const EPVSPublicationHeader&) = default;
};

class EPVSPublicationFiles : public EPVSCounted {
public:
    explicit EPVSPublicationFiles(const EPVSPublicationHeader& header) : m_header(header) {}

    const EPVSPublicationHeader& GetHeader() const { return m_header; }
    // The set keeps a reference of its own on the content.
    void Add(EPVSFileContent* content);
    std::vector<EPVSFileContent*> Contents() const;

protected:
    ~EPVSPublicationFiles() override;

private:
    EPVSPublicationHeader m_header;
    mutable std::mutex m_lock;
    std::vector<EPVSFileContent*> m_contents;
};

class EPVSPublicationQueue {
public:
    EPVSPublicationQueue() = default;
    ~EPVSPublicationQueue();
    EPVSPublicationQueue(const EPVSPublicationQueue&) = delete;
    EPVSPublicationQueue& operator=(const EPVSPublicationQueue&) = delete;

    static EPVSPublicationQueue& Default();

    // The queue keeps a reference of its own on the set.
    void Add(EPVSPublicationFiles* files);
    std::vector<EPVSPublicationFiles*> Pending() const;
    // Drops every waiting set.
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<EPVSPublicationFiles*> m_pending;
};

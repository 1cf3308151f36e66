#pragma once
// Counted holders of a composite document, and the queue of generation jobs (IReportJobs,
// implemented by the report thread manager). A queued job holds a handle of its document for
// as long as it exists; the release of the last handle destroys the document.
#include <cstdint>

#include "engine/threads/ReportJobDocument.h"

class CompositeDoc;

// A counted handle of a composite document held by a value.
class DocHandle {
public:
    DocHandle() = default;
    // Takes a handle of its own.
    explicit DocHandle(CompositeDoc* document);
    DocHandle(const DocHandle& other);
    DocHandle(DocHandle&& other) noexcept;
    DocHandle& operator=(DocHandle other) noexcept;
    ~DocHandle();

    CompositeDoc* Get() const { return m_document; }
    CompositeDoc* operator->() const { return m_document; }
    explicit operator bool() const { return m_document != nullptr; }
    // Releases now (never while the caller holds the document's lock).
    void Reset();

private:
    CompositeDoc* m_document = nullptr;
};

// A client of a composite document (one client and one handle) held by a value: print jobs
// and previews hold one. The release of the last client aborts the document.
class DocClient {
public:
    DocClient() = default;
    explicit DocClient(CompositeDoc* document);
    DocClient(const DocClient& other);
    DocClient(DocClient&& other) noexcept;
    DocClient& operator=(DocClient other) noexcept;
    ~DocClient();

    CompositeDoc* Get() const { return m_document; }
    CompositeDoc* operator->() const { return m_document; }
    explicit operator bool() const { return m_document != nullptr; }
    void Reset();

private:
    CompositeDoc* m_document = nullptr;
};

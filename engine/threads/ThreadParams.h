#pragma once
// One generation job: a run of a composite document, holding one handle of the document for
// as long as it exists. Move-only, so that no copy can take or give back a handle by mistake;
// Share makes a second job on the same run when one is really wanted.
#include <cstdint>

#include "engine/threads/ReportJobDocument.h"
#include "foundation/strings/Chaine.h"

class ThreadParams {
public:
    // No document, run 0: runs nothing.
    ThreadParams() = default;
    // Takes a handle of the document (none for a null document).
    ThreadParams(IReportJobDocument* document, int32_t index);
    ThreadParams(ThreadParams&& other) noexcept;
    ThreadParams& operator=(ThreadParams&& other) noexcept;
    ThreadParams(const ThreadParams&) = delete;
    ThreadParams& operator=(const ThreadParams&) = delete;
    // Gives the handle back; the last one destroys the document.
    ~ThreadParams();

    // A job of its own on the same run, with its own handle.
    ThreadParams Share() const;

    // GenReport on the run; true without a document.
    bool Run();
    // CancelSub on the run, then gives the handle back; true.
    bool Cancel();
    // Aborts the document when there is one; true.
    bool Abort();
    // Empty without a document.
    Chaine GetDocName() const;

    IReportJobDocument* Document() const { return m_document; }
    int32_t Index() const { return m_index; }
    bool IsEmpty() const { return m_document == nullptr; }
    // Gives the handle back now; the job is then empty.
    void Release();

private:
    IReportJobDocument* m_document = nullptr;
    int32_t m_index = 0;
};

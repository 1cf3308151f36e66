#include "engine/threads/ThreadParams.h"

#include <utility>

ThreadParams::ThreadParams(IReportJobDocument* document, int32_t index) : m_document(document), m_index(index)
{
    if (m_document)
        m_document->AddJobHandle();
}

ThreadParams::ThreadParams(ThreadParams&& other) noexcept
    : m_document(std::exchange(other.m_document, nullptr)), m_index(std::exchange(other.m_index, 0))
{
}

ThreadParams& ThreadParams::operator=(ThreadParams&& other) noexcept
{
    if (this != &other) {
        Release();
        m_document = std::exchange(other.m_document, nullptr);
        m_index = std::exchange(other.m_index, 0);
    }
    return *this;
}

ThreadParams::~ThreadParams()
{
    Release();
}

ThreadParams ThreadParams::Share() const
{
    return ThreadParams(m_document, m_index);
}

bool ThreadParams::Run()
{
    return m_document ? m_document->GenReport(m_index) : true;
}

bool ThreadParams::Cancel()
{
    if (m_document)
        (void)m_document->CancelSub(m_index);
    Release();
    return true;
}

bool ThreadParams::Abort()
{
    if (m_document)
        (void)m_document->Abort();
    return true;
}

Chaine ThreadParams::GetDocName() const
{
    return m_document ? m_document->Name() : Chaine();
}

void ThreadParams::Release()
{
    IReportJobDocument* const document = std::exchange(m_document, nullptr);
    m_index = 0;
    if (document)
        document->ReleaseJobHandle();
}

#include "engine/document/CompositeDoc.h"
#include "engine/document/ReportJobs.h"

#include <utility>

DocHandle::DocHandle(CompositeDoc* document) : m_document(document ? document->AllocHandle() : nullptr) {}

DocHandle::DocHandle(const DocHandle& other) : DocHandle(other.m_document) {}

DocHandle::DocHandle(DocHandle&& other) noexcept : m_document(std::exchange(other.m_document, nullptr)) {}

DocHandle& DocHandle::operator=(DocHandle other) noexcept
{
    std::swap(m_document, other.m_document);
    return *this;
}

DocHandle::~DocHandle()
{
    Reset();
}

void DocHandle::Reset()
{
    if (CompositeDoc* document = std::exchange(m_document, nullptr))
        CompositeDoc::Release(document);
}

DocClient::DocClient(CompositeDoc* document) : m_document(document)
{
    if (m_document)
        m_document->AddClient();
}

DocClient::DocClient(const DocClient& other) : DocClient(other.m_document) {}

DocClient::DocClient(DocClient&& other) noexcept : m_document(std::exchange(other.m_document, nullptr)) {}

DocClient& DocClient::operator=(DocClient other) noexcept
{
    std::swap(m_document, other.m_document);
    return *this;
}

DocClient::~DocClient()
{
    Reset();
}

void DocClient::Reset()
{
    if (CompositeDoc* document = std::exchange(m_document, nullptr))
        if (document->RemoveClient())
            CompositeDoc::Destroy(document);
}

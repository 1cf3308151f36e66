#include "platform/hostlibs/Publication.h"

namespace {

std::atomic<uint32_t> g_nextContent{1};

} // namespace

int32_t EPVSCounted::Release()
{
    const int32_t left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

EPVSFileContent::EPVSFileContent(const std::string& name)
    : m_name(name), m_pathMaster("PVS\\" + std::to_string(g_nextContent.fetch_add(1)))
{
}

void EPVSPublicationFiles::Add(EPVSFileContent* content)
{
    if (!content)
        return;
    content->AddRef();
    std::lock_guard<std::mutex> hold(m_lock);
    m_contents.push_back(content);
}

std::vector<EPVSFileContent*> EPVSPublicationFiles::Contents() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_contents;
}

EPVSPublicationFiles::~EPVSPublicationFiles()
{
    for (EPVSFileContent* content : m_contents)
        content->Release();
}

EPVSPublicationQueue::~EPVSPublicationQueue()
{
    Clear();
}

EPVSPublicationQueue& EPVSPublicationQueue::Default()
{
    static EPVSPublicationQueue queue;
    return queue;
}

void EPVSPublicationQueue::Add(EPVSPublicationFiles* files)
{
    if (!files)
        return;
    files->AddRef();
    std::lock_guard<std::mutex> hold(m_lock);
    m_pending.push_back(files);
}

std::vector<EPVSPublicationFiles*> EPVSPublicationQueue::Pending() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_pending;
}

void EPVSPublicationQueue::Clear()
{
    std::vector<EPVSPublicationFiles*> dropped;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        dropped.swap(m_pending);
    }
    for (EPVSPublicationFiles* files : dropped)
        files->Release();
}

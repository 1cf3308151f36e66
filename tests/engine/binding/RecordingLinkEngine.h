#pragma once
// A link engine for the binding tests: the dictionary's own engine underneath, every call
// written to a log shared with its factory, and declaration results forced by name.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dico/DDico.h"
#include "dico/LinkEngineFactory.h"
#include "dico/LinkEngineSimple.h"

namespace linktest {

struct Log {
    std::mutex lock;
    std::vector<std::string> calls;
    // Declarations answered with this result instead of the engine's.
    std::map<std::string, int> forced;

    void Add(const std::string& call)
    {
        std::lock_guard<std::mutex> guard(lock);
        calls.push_back(call);
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> guard(lock);
        return std::exchange(calls, {});
    }
};

class RecordingEngine : public ILinkEngine {
public:
    RecordingEngine(DDico* dico, Log& log, const std::string& id) : m_inner(factory.CreateLinkEngine(dico)), m_log(log), m_id(id) {}

    void Release() override
    {
        m_log.Add(m_id + " release");
        m_inner->Release();
        delete this;
    }
    int DeclareLink(const Chaine& name, LinkDescriptor& descriptor) override
    {
        m_log.Add(m_id + " declare " + name.GetString());
        const int result = m_inner->DeclareLink(name, descriptor);
        const auto forced = m_log.forced.find(name.GetString());
        return forced == m_log.forced.end() ? result : forced->second;
    }
    int Start() override
    {
        m_log.Add(m_id + " start");
        return startResult;
    }
    void* GetLinkedRecord(const LinkDescriptor& descriptor, const IBufferProvider* provider) override
    {
        m_log.Add(m_id + " record " + descriptor.rubric.GetString() + "." + descriptor.variable.GetString());
        return m_inner->GetLinkedRecord(descriptor, provider);
    }
    void* ResolveLink(const LinkDescriptor& descriptor, PTableau<const DDicoBase*>& nodes,
                      const IBufferProvider* provider) override
    {
        return m_inner->ResolveLink(descriptor, nodes, provider);
    }

    int startResult = 0;

private:
    ~RecordingEngine() override = default;

    LinkEngineFactorySimple factory;
    ILinkEngine* m_inner;
    Log& m_log;
    std::string m_id;
};

// Engines named "run1", "run2"... in the order they are made.
class RecordingFactory : public ILinkEngineFactory {
public:
    ILinkEngine* CreateLinkEngine(DDico* dictionary) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        last = new RecordingEngine(dictionary, log, "run" + std::to_string(++m_made));
        return last;
    }

    Log log;
    RecordingEngine* last = nullptr;

private:
    std::mutex m_lock;
    int m_made = 0;
};

} // namespace linktest

#pragma once
// Stand-ins around the composite documents: declared printers by id, a report job queue that
// a test (or a test thread) drains, requests and end-of-print messages that tell when they die.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/document/CPrintDoc.h"
#include "engine/document/CompositeDoc.h"
#include "engine/document/ReportJobs.h"
#include "engine/entry/EngineGlobals.h"
#include "engine/services/EngineServices.h"
#include "engine/model/CExtendedModele.h"
#include "engine/request/EIdlePrintMessage.h"
#include "engine/request/SPrintBase.h"

namespace doctest {

// Declared printers by id; unknown ids give the plain default.
class FakeOutput : public IOutputServices {
public:
    std::unique_ptr<IDocPrinter> CopyDeclaredPrinter(int32_t id) override
    {
        const auto found = printers.find(id);
        if (found == printers.end())
            return std::make_unique<DocPrinterValue>(id);
        return found->second.Clone();
    }
    std::map<int32_t, DocPrinterValue> printers;
};

// Queued generation jobs, each holding a handle of its document.
class FakeJobs : public IReportJobs {
public:
    using Job = std::pair<CompositeDoc*, int32_t>;

    bool PushJob(IReportJobDocument* job, int32_t index) override
    {
        CompositeDoc* document = static_cast<CompositeDoc*>(job);
        document->AllocHandle();
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_queue.emplace_back(document, index);
            ++pushes;
        }
        m_ready.notify_all();
        return true;
    }

    bool CancelThisDoc(IReportJobDocument* job) override
    {
        CompositeDoc* document = static_cast<CompositeDoc*>(job);
        std::deque<Job> taken;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            ++cancels;
            handlesAtCancel = document->HandleCount();
            for (auto it = m_queue.begin(); it != m_queue.end();) {
                if (it->first == document) {
                    taken.push_back(*it);
                    it = m_queue.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (const Job& job : taken) {
            job.first->CancelSub(job.second);
            CompositeDoc::Release(job.first);
        }
        return true;
    }

    // Waits for a job and takes it out.
    Job Pop()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_ready.wait(hold, [this] { return !m_queue.empty(); });
        Job job = m_queue.front();
        m_queue.pop_front();
        return job;
    }
    std::size_t Queued()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_queue.size();
    }
    // Runs the first queued job and drops its handle.
    bool RunOne()
    {
        const Job job = Pop();
        const bool result = job.first->GenReport(job.second);
        CompositeDoc::Release(job.first);
        return result;
    }

    std::atomic<int> pushes{0};
    std::atomic<int> cancels{0};
    std::atomic<int32_t> handlesAtCancel{-1};

private:
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::deque<Job> m_queue;
};

// A request that says when it is deleted.
class ProbeRequest : public SPrintBase {
public:
    explicit ProbeRequest(std::atomic<int>* deletions) : m_deletions(deletions) {}
    ~ProbeRequest() override
    {
        if (m_deletions)
            m_deletions->fetch_add(1);
    }

private:
    std::atomic<int>* m_deletions;
};

// An end-of-print message that records the thread that destroys it.
class ProbeMessage : public EIdlePrintMessage, public ECountedUnknown {
public:
    explicit ProbeMessage(std::atomic<std::thread::id>* destroyer) : m_destroyer(destroyer) {}
    int32_t AddRef() override { return ECountedUnknown::AddRef(); }
    int32_t Release() override { return ECountedUnknown::Release(); }
    void OnIdle() override {}

protected:
    ~ProbeMessage() override { m_destroyer->store(std::this_thread::get_id()); }

private:
    std::atomic<std::thread::id>* m_destroyer;
};

// The services installed for one test, a model loader that counts, and a fresh id counter.
class DocFixture {
public:
    DocFixture() : m_scope(Services())
    {
        CExtendedModele::SetLoader([this](const Chaine& path, Modele& model, uint32_t) {
            loads.fetch_add(1);
            if (gate)
                gate(path);
            model.orientation = Modele::kPortrait;
            return path.Find("missing", true) < 0;
        });
    }
    ~DocFixture() { CExtendedModele::SetLoader(nullptr); }
    DocFixture(const DocFixture&) = delete;
    DocFixture& operator=(const DocFixture&) = delete;

    // A run with a generator for `callback`, on the request's printer.
    static CPrintDoc* NewRun(SPrintBase* request, ReportCallback callback)
    {
        return CompositeDocuments::Instance().NewSubDocument("Run", request, callback, nullptr, nullptr);
    }

    FakeOutput output;
    FakeJobs jobs;
    std::atomic<int> loads{0};
    // Called inside each load when set.
    std::function<void(const Chaine&)> gate;

private:
    EngineServices Services()
    {
        EngineServices services;
        services.output = &output;
        services.jobs = &jobs;
        services.documents = &CompositeDocuments::Instance();
        return services;
    }

    ScopedEngineServices m_scope;
};

} // namespace doctest

#pragma once
// A document for generation jobs that records what the workers and the manager do with it,
// into a log shared by several documents. A run can be held at a gate until the test opens
// it or the document is aborted.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/threads/ReportJobDocument.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Waitable.h"

struct JobLog {
    void Add(std::string line)
    {
        const std::lock_guard<std::mutex> hold(lock);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> Lines() const
    {
        const std::lock_guard<std::mutex> hold(lock);
        return lines;
    }
    bool Has(const std::string& line) const
    {
        const std::lock_guard<std::mutex> hold(lock);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    mutable std::mutex lock;
    std::vector<std::string> lines;
};

class FakeJobDocument : public IReportJobDocument {
public:
    FakeJobDocument(const char* name, JobLog& log) : m_name(name), m_log(log) {}
    ~FakeJobDocument() override = default;

    bool GenReport(int32_t index) override
    {
        const int now = ++m_inside;
        int seen = m_mostInside.load();
        while (now > seen && !m_mostInside.compare_exchange_weak(seen, now)) {
        }
        lastThread.store(sys::GetCurrentThreadId());
        m_log.Add("run " + Label(index));
        ++started;
        (void)sys::WaitForSingleObject(gate, sys::INFINITE);
        --m_inside;
        ++ended;
        return true;
    }
    bool CancelSub(int32_t index) override
    {
        m_log.Add("cancel " + Label(index));
        ++ended;
        return false;
    }
    bool Abort() override
    {
        m_log.Add("abort " + std::string(m_name));
        if (!ignoreAbort)
            gate.Set();
        return true;
    }
    const Chaine& Name() const override { return m_name; }
    void AddJobHandle() override { ++handles; }
    void ReleaseJobHandle() override { --handles; }

    std::string Label(int32_t index) const { return std::string(m_name) + ":" + std::to_string(index); }
    int MostAtOnce() const { return m_mostInside.load(); }

    // Open unless a test closes it.
    sys::Event gate{true, true};
    bool ignoreAbort = false;
    std::atomic<int> handles{0};
    std::atomic<int> started{0};
    std::atomic<int> ended{0};
    std::atomic<uint32_t> lastThread{0};

private:
    const Chaine m_name;
    JobLog& m_log;
    std::atomic<int> m_inside{0};
    std::atomic<int> m_mostInside{0};
};

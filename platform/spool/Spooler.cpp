#include "platform/spool/Spooler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/spool/SpoolWriters.h"

namespace spool {

namespace {

const char* StateName(JobState s)
{
    switch (s) {
    case JobState::Printing: return "printing";
    case JobState::Printed: return "printed";
    case JobState::Aborted: return "aborted";
    case JobState::Failed: return "failed";
    }
    return "?";
}

// A document name made usable as part of a file name.
std::string FilePart(const std::string& name)
{
    std::string out;
    for (const char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        out += (u < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) ? '_' : c;
        if (out.size() >= 64)
            break;
    }
    return out.empty() ? "document" : out;
}

std::string FolderOr(const std::string& folder)
{
    if (!folder.empty())
        return folder;
    std::error_code ec;
    return (std::filesystem::temp_directory_path(ec) / "nuv-spool").string();
}

} // namespace

Spooler::Spooler(std::string folder)
    : m_folder(std::move(folder)), m_rasterWriter(std::make_shared<PdfDocumentWriter>()),
      m_textWriter(std::make_shared<TextDocumentWriter>())
{
}

void Spooler::SetFolder(std::string folder)
{
    std::scoped_lock lock(m_mutex);
    m_folder = std::move(folder);
}

std::string Spooler::Folder() const
{
    std::scoped_lock lock(m_mutex);
    return FolderOr(m_folder);
}

void Spooler::SetWriter(bool characterPrinter, std::shared_ptr<DocumentWriter> writer)
{
    std::scoped_lock lock(m_mutex);
    (characterPrinter ? m_textWriter : m_rasterWriter) = std::move(writer);
}

int32_t Spooler::Begin(const std::string& printer, const std::string& document, const std::string& output)
{
    std::scoped_lock lock(m_mutex);
    JobRecord job;
    job.id = m_nextId++;
    job.printer = printer;
    job.document = document;
    m_jobs.push_back(job);
    m_outputs.push_back(output);
    return job.id;
}

JobRecord* Spooler::Find(int32_t id)
{
    if (id < 1 || static_cast<std::size_t>(id) > m_jobs.size())
        return nullptr;
    return &m_jobs[static_cast<std::size_t>(id - 1)];
}

bool Spooler::End(int32_t id, SpooledDocument& document, bool characterPrinter, std::string& error)
{
    const std::string folder = Folder();
    std::shared_ptr<DocumentWriter> writer;
    std::string path;
    {
        std::scoped_lock lock(m_mutex);
        JobRecord* job = Find(id);
        if (!job || job->state != JobState::Printing) {
            error = "no such print job";
            return false;
        }
        writer = characterPrinter ? m_textWriter : m_rasterWriter;
        path = m_outputs[static_cast<std::size_t>(id - 1)];
    }
    bool ok = false;
    if (!writer) {
        error = characterPrinter ? "no writer for character printers" : "no writer for raster printers";
    } else {
        if (path.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            path = (std::filesystem::path(folder) /
                    (std::to_string(id) + "-" + FilePart(document.name) + "." + writer->Extension()))
                       .string();
        }
        ok = writer->Write(document, path, error);
    }
    std::scoped_lock lock(m_mutex);
    JobRecord* job = Find(id);
    job->pages = static_cast<uint32_t>(document.pages.size());
    job->state = ok ? JobState::Printed : JobState::Failed;
    job->output = ok ? path : std::string();
    job->error = ok ? std::string() : error;
    Log(*job);
    return ok;
}

void Spooler::Abort(int32_t id)
{
    std::scoped_lock lock(m_mutex);
    if (JobRecord* job = Find(id); job && job->state == JobState::Printing) {
        job->state = JobState::Aborted;
        Log(*job);
    }
}

std::vector<JobRecord> Spooler::Jobs() const
{
    std::scoped_lock lock(m_mutex);
    return m_jobs;
}

std::string Spooler::LogPath() const { return (std::filesystem::path(Folder()) / "jobs.log").string(); }

void Spooler::Log(const JobRecord& job)
{
    // Called under the lock.
    const std::string folder = FolderOr(m_folder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream log(std::filesystem::path(folder) / "jobs.log", std::ios::app);
    log << job.id << '\t' << StateName(job.state) << '\t' << job.printer << '\t' << job.document << '\t'
        << job.pages << '\t' << job.output << '\t' << job.error << '\n';
}

} // namespace spool

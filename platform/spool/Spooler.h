#pragma once
// The spooler's print jobs: each document printed on a printer context is kept page by page
// (one enhanced metafile per page) and, when it ends, written out by the writer of the
// printer's kind (a PDF for raster printers, a text file for character printers) into the
// spool folder or the file the document names. A small log keeps every job's outcome.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EnhMetaFile.h"

namespace spool {

enum class JobState { Printing, Printed, Aborted, Failed };

struct JobRecord {
    int32_t id = 0;
    std::string printer;
    std::string document;
    std::string output; // the file written (native path), empty until printed
    uint32_t pages = 0;
    JobState state = JobState::Printing;
    std::string error;
};

// A document as it reaches a writer.
struct SpooledDocument {
    std::string printer;
    std::string name;
    gdi::DeviceCaps caps;
    int32_t charsPerInch = 10; // character printers
    int32_t linesPerInch = 6;
    std::vector<std::unique_ptr<gdi::EnhMetaFile>> pages;
};

// Turns a spooled document into a file.
class DocumentWriter {
public:
    virtual ~DocumentWriter() = default;
    // The file's extension, without a dot.
    virtual std::string Extension() const = 0;
    // False, with a reason, when the file cannot be written.
    virtual bool Write(const SpooledDocument& document, const std::string& path, std::string& error) = 0;
};

class Spooler {
public:
    // Jobs go into `folder` (a native path; empty: the system's temporary folder).
    explicit Spooler(std::string folder = {});

    void SetFolder(std::string folder);
    std::string Folder() const;
    // The writer of raster printers and that of character printers.
    void SetWriter(bool characterPrinter, std::shared_ptr<DocumentWriter> writer);

    // A new job; its id (above 0).
    int32_t Begin(const std::string& printer, const std::string& document, const std::string& output);
    // Writes the document; false (the job failed, with the reason in the log) when it cannot.
    bool End(int32_t id, SpooledDocument& document, bool characterPrinter, std::string& error);
    void Abort(int32_t id);

    std::vector<JobRecord> Jobs() const;
    // The log file in the folder ("jobs.log"), one line per finished job.
    std::string LogPath() const;

private:
    JobRecord* Find(int32_t id);
    void Log(const JobRecord& job);

    mutable std::mutex m_mutex;
    std::string m_folder;
    std::shared_ptr<DocumentWriter> m_rasterWriter;
    std::shared_ptr<DocumentWriter> m_textWriter;
    int32_t m_nextId = 1;
    std::vector<JobRecord> m_jobs;
    std::vector<std::string> m_outputs; // the output named by each job, by id - 1
};

} // namespace spool

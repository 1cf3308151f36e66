#pragma once
// The driver's writer of a finished document, in the format its printer's settings ask for,
// and the encryption of a finished PDF file.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/spool/Spooler.h"

namespace pdfdriver {

// What a driver printer was told before its device context was made.
struct DriverSettings {
    int32_t orientation = 0;
    int32_t fileNameOptions = 0;
    int32_t permissions = 0;
    std::map<std::string, int32_t> intParams;
    std::string outputPath; // native; empty: the spooler's file

    int32_t Param(const std::string& name, int32_t fallback) const;
};

class DriverWriter final : public spool::DocumentWriter {
public:
    DriverWriter(DriverSettings settings, std::function<void(const std::string&)> observer);

    std::string Extension() const override;
    bool Write(const spool::SpooledDocument& document, const std::string& path, std::string& error) override;

private:
    bool WriteFormat(const spool::SpooledDocument& document, const std::string& path, std::string& error);

    DriverSettings m_settings;
    std::function<void(const std::string&)> m_observer;
};

// Protects the PDF file at `path` (native) with the passwords and the permission bits of a
// PDF encryption dictionary; the file is replaced only once the protected copy is complete.
bool EncryptPdf(const std::string& path, const std::string& owner, const std::string& user, uint32_t permissions,
                std::string& error);

} // namespace pdfdriver

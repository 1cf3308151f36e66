#pragma once
// The declared printer as a sub-document keeps its own copy of it. The engine sees the
// printer through this interface only; the output layer implements it over its declared
// printers and hands copies out through IOutputServices::CopyDeclaredPrinter. DocPrinterValue
// is the engine's plain stand-in, used when no output layer is installed (and by tests).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/strings/Chaine.h"
#include "platform/gdi/DevMode.h"
#include "platform/gdi/DeviceContext.h"

// A conversion protocol (file format) as the output layer numbers them; 0 none.
using ConvProtocolId = uint32_t;

class IDocPrinter {
public:
    virtual ~IDocPrinter() = default;
    virtual std::unique_ptr<IDocPrinter> Clone() const = 0;

    virtual uint16_t GetNbCopies() const = 0;
    virtual void SetCopies(uint16_t copies) = 0;
    virtual bool GetCollate() const = 0;
    virtual void SetCollate(bool collate) = 0;
    virtual uint16_t GetNUP() const = 0;
    virtual void SetNUP(uint16_t pagesPerSheet) = 0;
    virtual bool IsDuplex() const = 0;
    virtual void SetDuplex(bool duplex) = 0;
    virtual const Chaine& GetPrefOutputFileName() const = 0;
    virtual bool GetPrefEncrypted() const = 0;
    virtual void SetPrefOutputFileName(const Chaine& path, bool encrypted) = 0;

    // Extended capabilities: the printer converts to files / sends faxes.
    virtual bool UsesConvProtocol() const = 0;
    virtual bool UsesFaxProtocol() const = 0;
    virtual ConvProtocolId GetDefaultConvProtocol() const = 0;
    virtual std::vector<ConvProtocolId> GetConvProtocols() const = 0;
    // Without a dot; empty for none and unknown protocols.
    virtual Chaine DefaultExtension(ConvProtocolId protocol) const = 0;
    // Extension without a dot, any case; 0 when no protocol writes it.
    virtual ConvProtocolId ConvProtocolFromExtension(const Chaine& extension) const = 0;

    virtual bool IsSamePrinter(const IDocPrinter& other, bool ignoreOutput) const = 0;

    // Page settings: the edit runs under the printer's lock on its DEVMODE; false (and no
    // call) when the printer has no settings.
    virtual bool EditDevMode(const std::function<void(DEVMODEA&)>& edit) = 0;
    // Paper size in tenths of a millimetre.
    virtual bool SetPaper(const Chaine& name, int32_t width, int32_t height, uint16_t paperId) = 0;
    virtual bool SetAdjustSize(bool adjust) = 0;

    // The device context of the printer's current settings, null on failure.
    virtual gdi::HDC GetDC() = 0;
    virtual Chaine GetErrorMsg() const = 0;
};

// Plain settings, no device: what the engine needs when nothing better is installed.
class DocPrinterValue : public IDocPrinter {
public:
    struct Paper {
        Chaine name;
        int32_t width = 0;
        int32_t height = 0;
        uint16_t id = 0;
    };

    explicit DocPrinterValue(int32_t id = 0) : id(id) {}
    std::unique_ptr<IDocPrinter> Clone() const override { return std::make_unique<DocPrinterValue>(*this); }

    uint16_t GetNbCopies() const override { return copies; }
    void SetCopies(uint16_t value) override { copies = value; }
    bool GetCollate() const override { return collate; }
    void SetCollate(bool value) override { collate = value; }
    uint16_t GetNUP() const override { return pagesPerSheet; }
    void SetNUP(uint16_t value) override { pagesPerSheet = value; }
    bool IsDuplex() const override { return duplex; }
    void SetDuplex(bool value) override { duplex = value; }
    const Chaine& GetPrefOutputFileName() const override { return prefOutput; }
    bool GetPrefEncrypted() const override { return prefEncrypted; }
    void SetPrefOutputFileName(const Chaine& path, bool encrypted) override
    {
        prefOutput = path;
        prefEncrypted = encrypted;
    }

    bool UsesConvProtocol() const override { return converts; }
    bool UsesFaxProtocol() const override { return faxes; }
    ConvProtocolId GetDefaultConvProtocol() const override { return defaultProtocol; }
    std::vector<ConvProtocolId> GetConvProtocols() const override { return protocols; }
    Chaine DefaultExtension(ConvProtocolId protocol) const override;
    ConvProtocolId ConvProtocolFromExtension(const Chaine& extension) const override;
    bool IsSamePrinter(const IDocPrinter& other, bool ignoreOutput) const override;

    bool EditDevMode(const std::function<void(DEVMODEA&)>& edit) override;
    bool SetPaper(const Chaine& name, int32_t width, int32_t height, uint16_t paperId) override;
    bool SetAdjustSize(bool adjust) override
    {
        adjustSize = adjust;
        return true;
    }
    gdi::HDC GetDC() override { return nullptr; }
    Chaine GetErrorMsg() const override { return errorMsg; }

    int32_t id;
    uint16_t copies = 1;
    bool collate = false;
    uint16_t pagesPerSheet = 1;
    bool duplex = false;
    Chaine prefOutput;
    bool prefEncrypted = false;
    bool converts = false;
    bool faxes = false;
    ConvProtocolId defaultProtocol = 0;
    std::vector<ConvProtocolId> protocols;
    // Protocol i + 1 writes extensions[i].
    std::vector<Chaine> extensions;
    bool hasDevMode = false;
    DEVMODEA devMode{};
    Paper paper;
    bool adjustSize = true;
    Chaine errorMsg;
};

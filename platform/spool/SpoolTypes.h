#pragma once
// The spooler's records and constants as Win32 lays them out for the calls the engine makes:
// level-2 printer information, level-1 forms, DeviceCapabilities indexes and the
// DocumentProperties modes.
#include <cstdint>

#include "platform/gdi/DevMode.h"
#include "platform/gdi/GdiTypes.h"

namespace spool {

// An open printer; kInvalidPrinter when closed.
using PrinterHandle = uint64_t;
constexpr PrinterHandle kInvalidPrinter = ~PrinterHandle{0};

struct PRINTER_INFO_2A {
    char* pServerName;
    char* pPrinterName;
    char* pShareName;
    char* pPortName;
    char* pDriverName;
    char* pComment;
    char* pLocation;
    DEVMODEA* pDevMode;
    char* pSepFile;
    char* pPrintProcessor;
    char* pDatatype;
    char* pParameters;
    void* pSecurityDescriptor;
    uint32_t Attributes;
    uint32_t Priority;
    uint32_t DefaultPriority;
    uint32_t StartTime;
    uint32_t UntilTime;
    uint32_t Status;
    uint32_t cJobs;
    uint32_t AveragePPM;
};

struct FORM_INFO_1A {
    uint32_t Flags;
    char* pName;
    SIZE Size;          // thousandths of a millimetre
    RECT ImageableArea; // thousandths of a millimetre
};

constexpr uint32_t FORM_USER = 0;
constexpr uint32_t FORM_BUILTIN = 1;

// EnumPrinters flags.
constexpr uint32_t PRINTER_ENUM_DEFAULT = 0x01;
constexpr uint32_t PRINTER_ENUM_LOCAL = 0x02;
constexpr uint32_t PRINTER_ENUM_CONNECTIONS = 0x04;

constexpr uint32_t PRINTER_ATTRIBUTE_DEFAULT = 0x04;
constexpr uint32_t PRINTER_ATTRIBUTE_LOCAL = 0x40;

// DocumentProperties modes and answer.
constexpr uint32_t DM_OUT_BUFFER = 2;
constexpr uint32_t DM_IN_PROMPT = 4;
constexpr uint32_t DM_IN_BUFFER = 8;
constexpr int32_t IDOK = 1;

// DeviceCapabilities indexes.
constexpr uint16_t DC_FIELDS = 1;
constexpr uint16_t DC_PAPERS = 2;
constexpr uint16_t DC_PAPERSIZE = 3;
constexpr uint16_t DC_DUPLEX = 7;
constexpr uint16_t DC_SIZE = 8;
constexpr uint16_t DC_EXTRA = 9;
constexpr uint16_t DC_VERSION = 10;
constexpr uint16_t DC_DRIVER = 11;
constexpr uint16_t DC_ENUMRESOLUTIONS = 13;
constexpr uint16_t DC_PAPERNAMES = 16;
constexpr uint16_t DC_ORIENTATION = 17;
constexpr uint16_t DC_COPIES = 18;
constexpr uint16_t DC_EMF_COMPLIANT = 20;
constexpr uint16_t DC_COLLATE = 22;
constexpr uint16_t DC_COLORDEVICE = 32;
constexpr uint16_t DC_NUP = 33;
constexpr int kPaperNameLength = 64; // characters per DC_PAPERNAMES entry

// Print document answers.
constexpr int32_t SP_ERROR = -1;

// Win32 error codes the spooler sets.
constexpr uint32_t ERROR_SUCCESS = 0;
constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr uint32_t ERROR_WRITE_FAULT = 29;
constexpr uint32_t ERROR_NOT_SUPPORTED = 50;
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr uint32_t ERROR_INVALID_LEVEL = 124;
constexpr uint32_t ERROR_INVALID_PRINTER_NAME = 1801;
constexpr uint32_t ERROR_INVALID_PRINTER_STATE = 1906;
constexpr uint32_t ERROR_PRINT_CANCELLED = 63;

// The print dialog's answer when there is no default printer (PrintDlg, PD_RETURNDEFAULT).
constexpr uint32_t PDERR_NODEFAULTPRN = 0x1008;

} // namespace spool

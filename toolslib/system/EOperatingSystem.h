#pragma once
// The operating system the engine asks about before using a newer system service. The
// engine runs only on the current system, which is of the NT family and newer than every
// version it asks for.
#include <cstdint>

// Versions as the tools library numbers them: a larger number is a newer system.
enum OsVersions : int32_t {
    // The first system with the extended print dialog.
    kOsWindows2000 = 80,
    kOsCurrent = 1000,
};

class EOperatingSystem {
public:
    // The running system.
    static const EOperatingSystem& Local();

    bool IsNT() const { return m_nt; }
    int32_t Version() const { return m_version; }
    // Whether the system is that version or a newer one; with `ntOnly` it must also be of the
    // NT family.
    bool IsAtLeast(int32_t version, bool ntOnly) const { return m_version >= version && (m_nt || !ntOnly); }

private:
    EOperatingSystem(int32_t version, bool nt) : m_version(version), m_nt(nt) {}

    int32_t m_version;
    bool m_nt;
};

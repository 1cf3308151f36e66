#pragma once
// The flags a host sets when it embeds the engine: the hosted-mode configuration (the printer
// set-up is offered before every print), no mail (the engine neither e-mails nor publishes),
// and two flags that keep produced files from being opened. One set per process.
class EHostedOptions {
public:
    EHostedOptions() = default;

    // A copy of the process's flags.
    static EHostedOptions Instance();
    // Makes these the process's flags.
    static void Install(const EHostedOptions& options);

    bool IsHostedConfig() const { return m_hostedConfig; }
    bool IsNoMail() const { return m_noMail; }
    // Exported reports are not opened.
    bool IsNoOpenReport() const { return m_noOpenReport; }
    // Produced output files are not opened.
    bool IsNoOpen() const { return m_noOpen; }

    EHostedOptions& SetHostedConfig(bool on) { m_hostedConfig = on; return *this; }
    EHostedOptions& SetNoMail(bool on) { m_noMail = on; return *this; }
    EHostedOptions& SetNoOpenReport(bool on) { m_noOpenReport = on; return *this; }
    EHostedOptions& SetNoOpen(bool on) { m_noOpen = on; return *this; }

    friend bool operator==(const EHostedOptions&, const EHostedOptions&) = default;

private:
    bool m_hostedConfig = false;
    bool m_noMail = false;
    bool m_noOpenReport = false;
    bool m_noOpen = false;
};

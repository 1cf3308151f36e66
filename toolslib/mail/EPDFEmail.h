#pragma once
// The e-mail of a print request: who gets the produced files, with what subject and text,
// which files go with them, and how the mail program is to take it.
#include "toolslib/mail/EMapi.h"

class EPDFEmail {
public:
    EMapi::EListRecipients& Recipients() { return m_recipients; }
    const EMapi::EListRecipients& Recipients() const { return m_recipients; }
    EMapi::EMessage& Message() { return m_message; }
    const EMapi::EMessage& Message() const { return m_message; }

    void SetSubject(const Chaine& subject) { m_message.SetSubject(subject); }
    void SetText(const Chaine& text) { m_message.SetText(text); }
    void SetModeHtml(bool html) { m_message.SetHtml(html); }
    bool GetModeHtml() const { return m_message.IsHtml(); }

    // A file sent as an attachment; a temporary one is deleted once the mail has gone.
    void AddAttachedFile(const Chaine& path, bool temporary);
    // An image shown in the HTML text.
    void AddPathImage(const Chaine& path);

    // Try to send without the mail program's dialog first.
    void SetSendDirect(bool direct) { m_sendDirect = direct; }
    bool IsSendDirect() const { return m_sendDirect; }
    // Keep the message unsent in the mail program instead of sending it.
    void SetSaveOnly(bool saveOnly) { m_saveOnly = saveOnly; }
    bool IsSaveOnly() const { return m_saveOnly; }

    friend bool operator==(const EPDFEmail& a, const EPDFEmail& b)
    {
        return a.m_recipients == b.m_recipients && a.m_message == b.m_message && a.m_sendDirect == b.m_sendDirect &&
               a.m_saveOnly == b.m_saveOnly;
    }

private:
    EMapi::EListRecipients m_recipients;
    EMapi::EMessage m_message;
    bool m_sendDirect = false;
    bool m_saveOnly = false;
};

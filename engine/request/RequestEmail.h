#pragma once
// The e-mail a request asks for with its produced files: recipients, subject, text, files to
// attach, images of an HTML text, a zipped media file and the HTML mode. A value: copies are
// independent and compare member by member.
#include <vector>

#include "foundation/strings/Chaine.h"

struct RequestEmailRecipient {
    RequestEmailRecipient() = default;
    RequestEmailRecipient(const Chaine& recipientName, const Chaine& recipientAddress)
        : name(recipientName), address(recipientAddress)
    {
    }
    Chaine name;
    Chaine address;
    friend bool operator==(const RequestEmailRecipient& a, const RequestEmailRecipient& b)
    {
        return a.name == b.name && a.address == b.address;
    }
};

struct RequestEmailFile {
    Chaine path;
    // Deleted once the mail has gone.
    bool temporary = false;
    friend bool operator==(const RequestEmailFile& a, const RequestEmailFile& b)
    {
        return a.path == b.path && a.temporary == b.temporary;
    }
};

class RequestEmail {
public:
    void AddRecipient(const RequestEmailRecipient& recipient) { m_recipients.push_back(recipient); }
    const std::vector<RequestEmailRecipient>& Recipients() const { return m_recipients; }

    void AddAttachedFile(const Chaine& path, bool temporary) { m_files.push_back({path, temporary}); }
    const std::vector<RequestEmailFile>& AttachedFiles() const { return m_files; }
    void AddPathImage(const Chaine& path) { m_images.push_back(path); }
    const std::vector<Chaine>& Images() const { return m_images; }
    void SetMediaZip(const Chaine& zipFile, const Chaine& zipName)
    {
        m_zipFile = zipFile;
        m_zipName = zipName;
    }
    const Chaine& GetMediaZipFile() const { return m_zipFile; }
    const Chaine& GetMediaZipName() const { return m_zipName; }

    void SetSubject(const Chaine& subject) { m_subject = subject; }
    const Chaine& GetSubject() const { return m_subject; }
    void SetText(const Chaine& text) { m_text = text; }
    const Chaine& GetText() const { return m_text; }
    void SetModeHtml(bool html) { m_html = html; }
    bool GetModeHtml() const { return m_html; }

    friend bool operator==(const RequestEmail& a, const RequestEmail& b);

private:
    std::vector<RequestEmailRecipient> m_recipients;
    std::vector<RequestEmailFile> m_files;
    std::vector<Chaine> m_images;
    Chaine m_zipFile;
    Chaine m_zipName;
    Chaine m_subject;
    Chaine m_text;
    bool m_html = false;
};

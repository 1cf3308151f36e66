#pragma once
// The fax of a request: its recipients and subject. Counted, because the sub-document shares
// the request's; a copy is a new object with the same recipients and subject.
#include <vector>

#include "foundation/collections/EFaxRecipient.h"
#include "foundation/memory/EUnknown.h"
#include "foundation/strings/Chaine.h"

class EFaxInfos : public ECountedUnknown {
public:
    EFaxInfos() = default;
    EFaxInfos(const EFaxInfos& other) = default;
    EFaxInfos& operator=(const EFaxInfos& other) = default;

    // False, and nothing added, for a recipient without a number.
    bool AddRecipient(const EFaxRecipient& recipient);
    const std::vector<EFaxRecipient>& Recipients() const { return m_recipients; }
    void SetSubject(const Chaine& subject) { m_subject = subject; }
    const Chaine& GetSubject() const { return m_subject; }

    friend bool operator==(const EFaxInfos& a, const EFaxInfos& b)
    {
        return a.m_recipients == b.m_recipients && a.m_subject == b.m_subject;
    }

protected:
    ~EFaxInfos() override = default;

private:
    std::vector<EFaxRecipient> m_recipients;
    Chaine m_subject;
};

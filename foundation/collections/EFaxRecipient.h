#pragma once
// One recipient of a fax: number, name and company. Two recipients are the same when all
// three texts are equal without regard to case; fax recipient lists compare by it.
#include "foundation/strings/Chaine.h"

class EFaxRecipient {
public:
    EFaxRecipient() = default;
    explicit EFaxRecipient(const Chaine& number) : m_number(number) {}
    EFaxRecipient(const EFaxRecipient&) = default;
    EFaxRecipient& operator=(const EFaxRecipient&) = default;
    virtual ~EFaxRecipient() = default;

    const Chaine& GetNumber() const { return m_number; }
    const Chaine& GetName() const { return m_name; }
    const Chaine& GetCompany() const { return m_company; }
    void SetNumber(const Chaine& number) { m_number = number; }
    void SetName(const Chaine& name) { m_name = name; }
    void SetCompany(const Chaine& company) { m_company = company; }

    bool operator==(const EFaxRecipient& other) const;
    bool operator!=(const EFaxRecipient& other) const { return !(*this == other); }

private:
    Chaine m_number;
    Chaine m_name;
    Chaine m_company;
};

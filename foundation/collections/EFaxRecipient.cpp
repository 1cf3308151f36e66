#include "foundation/collections/EFaxRecipient.h"

bool EFaxRecipient::operator==(const EFaxRecipient& other) const
{
    return m_number.CompareNoCase(other.m_number) == 0 && m_name.CompareNoCase(other.m_name) == 0 &&
           m_company.CompareNoCase(other.m_company) == 0;
}

#include "engine/request/EFaxInfos.h"

bool EFaxInfos::AddRecipient(const EFaxRecipient& recipient)
{
    if (recipient.GetNumber().IsEmpty())
        return false;
    m_recipients.push_back(recipient);
    return true;
}

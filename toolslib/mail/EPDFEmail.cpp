#include "toolslib/mail/EPDFEmail.h"

void EPDFEmail::AddAttachedFile(const Chaine& path, bool temporary)
{
    EMapi::EAttachedFile file;
    file.SetFile(path, Chaine(), -1, 0, false);
    file.SetAutoDelete(temporary);
    m_message.AttachedFiles().Add(file);
}

void EPDFEmail::AddPathImage(const Chaine& path)
{
    EMapi::EAttachedFile file;
    file.SetFile(path, Chaine(), -1, 0, true);
    m_message.AttachedFiles().Add(file);
}

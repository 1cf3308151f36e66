#include "engine/request/RequestEmail.h"

bool operator==(const RequestEmail& a, const RequestEmail& b)
{
    return a.m_recipients == b.m_recipients && a.m_files == b.m_files && a.m_images == b.m_images &&
           a.m_zipFile == b.m_zipFile && a.m_zipName == b.m_zipName && a.m_subject == b.m_subject &&
           a.m_text == b.m_text && a.m_html == b.m_html;
}

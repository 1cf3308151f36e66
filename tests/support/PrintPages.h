#pragma once
// Prints a document of one text per page, each over a frame, in Arial, on a printer's context.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/GdiObjects.h"
#include "platform/spool/PrinterContext.h"

inline void PrintTextPages(gdi::HDC dc, const char* document, const std::vector<const char*>& texts, RECT frame,
                           POINT at)
{
    LOGFONTA f{};
    f.lfHeight = -80;
    std::strcpy(f.lfFaceName, "Arial");
    const gdi::HFONT font = gdi::CreateFontIndirectA(f);
    const gdi::HGDIOBJ previous = dc->SelectObject(font);
    DOCINFOA info{sizeof(DOCINFOA), document, nullptr, nullptr, 0};
    ASSERT_GT(spool::StartDocA(dc, &info), 0);
    for (const char* text : texts) {
        ASSERT_GT(spool::StartPage(dc), 0);
        dc->Rectangle(frame.left, frame.top, frame.right, frame.bottom);
        dc->ExtTextOutA(at.x, at.y, 0, nullptr, text, nullptr);
        ASSERT_GT(spool::EndPage(dc), 0);
    }
    ASSERT_GT(spool::EndDoc(dc), 0);
    dc->SelectObject(previous);
    gdi::DeleteObject(font);
}

#pragma once
// Inputs of the metafile fuzz loops: recorded pages as seeds, and the mutations made to them
// (bytes, aligned fields set to edge values, cuts, spliced pieces of other pages).
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/gdi/EmfRecorder.h"

namespace emffuzz {

inline std::mt19937_64 g_rng;

inline std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(g_rng() % n); }

inline std::vector<uint8_t> Seed(int kind)
{
    gdi::EmfRecorder dc(gdi::DeviceCaps::Printer(2400, 3400, 300, 300, {2480, 3508}, {40, 54}), nullptr,
                        kind == 0 ? u"" : u"seed page");
    LOGFONTA f{};
    f.lfHeight = -30 - kind;
    const gdi::HFONT font = gdi::CreateFontIndirectA(f);
    const gdi::HPEN pen = gdi::CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    dc.SelectObject(font);
    dc.SelectObject(pen);
    dc.SaveDC();
    dc.IntersectClipRect(0, 0, 500, 500);
    const int32_t dx[4] = {10, 11, 12, 13};
    dc.ExtTextOutA(5, 5, ETO_CLIPPED, nullptr, "fuzz", dx);
    dc.MoveToEx(1, 1);
    dc.LineTo(100, 100);
    dc.RoundRect(0, 0, 40, 40, 5, 5);
    dc.Ellipse(10, 10, 30, 30);
    BITMAPINFOHEADER h{sizeof h, 2, 2, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    std::vector<uint8_t> dib(sizeof h + 8 + 8);
    std::memcpy(dib.data(), &h, sizeof h);
    dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, dib.data(), dib.size(), DIB_RGB_COLORS, SRCCOPY);
    dc.SetDIBitsToDevice(0, 0, 2, 2, 0, 0, 0, 2, dib.data(), dib.size(), DIB_RGB_COLORS);
    dc.RestoreDC(-1);
    dc.SelectObject(gdi::GetStockObject(SYSTEM_FONT));
    dc.SelectObject(gdi::GetStockObject(BLACK_PEN));
    gdi::DeleteObject(font);
    gdi::DeleteObject(pen);
    return dc.Close()->Bits();
}

inline const uint32_t kValues[] = {0, 1, 3, 4, 7, 8, 12, 14, 16, 20, 0x40, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
                            0xFFFFFFFC, 0x10000, 108, 88};

inline void Mutate(std::vector<uint8_t>& b, const std::vector<std::vector<uint8_t>>& seeds)
{
    const int edits = 1 + static_cast<int>(Below(6));
    for (int e = 0; e < edits && !b.empty(); ++e) {
        switch (Below(6)) {
        case 0:
            b[Below(b.size())] = static_cast<uint8_t>(g_rng());
            break;
        case 1: { // a 32-bit field, aligned as record fields are
            if (b.size() < 4)
                break;
            const std::size_t at = Below(b.size() / 4) * 4;
            const uint32_t v = kValues[Below(std::size(kValues))] + static_cast<uint32_t>(Below(3)) - 1;
            std::memcpy(&b[at], &v, 4);
            break;
        }
        case 2:
            b.resize(Below(b.size() + 1));
            break;
        case 3: { // splice a piece of another page
            const auto& other = seeds[Below(seeds.size())];
            const std::size_t from = Below(other.size()) & ~std::size_t{3};
            const std::size_t n = Below(other.size() - from + 1);
            const std::size_t at = Below(b.size() + 1) & ~std::size_t{3};
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(std::min(at, b.size())), other.begin() + static_cast<std::ptrdiff_t>(from),
                     other.begin() + static_cast<std::ptrdiff_t>(from + n));
            break;
        }
        case 4: { // keep the declared length true so that the records themselves are read
            if (b.size() >= 52) {
                const uint32_t n = static_cast<uint32_t>(b.size());
                std::memcpy(&b[48], &n, 4);
            }
            break;
        }
        default: {
            const std::size_t at = Below(b.size());
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + Below(64))));
            break;
        }
        }
    }
}

} // namespace emffuzz

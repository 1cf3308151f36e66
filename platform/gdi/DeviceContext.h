#pragma once
// A device context: the GDI state every device shares (selected objects, the save stack,
// text and background settings, mapping, current position, clip rectangle) and the drawing
// calls the engine makes. The state is kept here; what a drawing call produces is the
// device's: each device kind implements the protected hooks (an information context draws
// nothing, a metafile context records every call).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"

namespace gdi {

// What GetDeviceCaps reports.
struct DeviceCaps {
    int32_t technology = DT_RASDISPLAY;
    int32_t horzRes = 0;   // pixels
    int32_t vertRes = 0;
    int32_t logPixelsX = 96;
    int32_t logPixelsY = 96;
    int32_t horzSize = 0;  // millimetres
    int32_t vertSize = 0;
    int32_t physicalWidth = 0; // the whole sheet in pixels, 0 on a display
    int32_t physicalHeight = 0;
    int32_t physicalOffsetX = 0;
    int32_t physicalOffsetY = 0;
    int32_t bitsPixel = 24;
    int32_t planes = 1;

    // A raster display of `width` × `height` pixels at `dpi` dots per inch both ways.
    static DeviceCaps Display(int32_t width, int32_t height, int32_t dpi);
    // A printer page of `width` × `height` printable pixels at the given resolution, on a
    // sheet of `physicalWidth` × `physicalHeight` pixels with the printable area at `offset`.
    static DeviceCaps Printer(int32_t width, int32_t height, int32_t dpiX, int32_t dpiY, SIZE physical, POINT offset);
};

class DeviceContext;
using HDC = DeviceContext*;

class DeviceContext {
public:
    explicit DeviceContext(const DeviceCaps& caps);
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    const DeviceCaps& Caps() const { return m_caps; }
    // Whether drawing calls would reach the device now.
    bool AcceptsDrawing() const { return CanDraw(); }
    int GetDeviceCaps(int index) const;

    // Objects. Selecting gives the object replaced, null when the object is unknown or of a
    // kind a context does not select (palettes have their own call).
    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ GetCurrentObject(uint32_t objectType) const;
    HPALETTE SelectPalette(HPALETTE palette, bool background);

    // The save stack: SaveDC gives the new depth (0 on failure); RestoreDC takes a depth
    // (positive) or a count back from the top (negative).
    int SaveDC();
    bool RestoreDC(int saved);
    int SaveDepth() const { return static_cast<int>(m_saved.size()); }

    // Settings; each gives the previous value.
    uint32_t SetTextAlign(uint32_t align);
    uint32_t GetTextAlign() const { return m_state.textAlign; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_state.textColor; }
    uint32_t SetMapperFlags(uint32_t flags);
    uint32_t GetMapperFlags() const { return m_state.mapperFlags; }
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const { return m_state.stretchMode; }

    // Mapping of logical to device units.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_state.mapMode; }
    bool SetWindowOrgEx(int32_t x, int32_t y, POINT* previous = nullptr);
    bool SetWindowExtEx(int32_t cx, int32_t cy, SIZE* previous = nullptr);
    bool SetViewportOrgEx(int32_t x, int32_t y, POINT* previous = nullptr);
    bool SetViewportExtEx(int32_t cx, int32_t cy, SIZE* previous = nullptr);
    bool DPtoLP(POINT* points, int count) const;
    bool GetWindowOrgEx(POINT* origin) const;
    bool GetWindowExtEx(SIZE* extent) const;
    bool GetViewportOrgEx(POINT* origin) const;
    bool GetViewportExtEx(SIZE* extent) const;
    bool LPtoDP(POINT* points, int count) const;

    // Clipping, in logical units; the clip is kept as a device rectangle.
    int IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The clip rectangle in logical units (the whole device without a clip).
    int GetClipBox(RECT* box) const;

    // Drawing.
    bool MoveToEx(int32_t x, int32_t y, POINT* previous = nullptr);
    POINT GetCurrentPosition() const { return m_state.position; }
    bool LineTo(int32_t x, int32_t y);
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height);
    bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Open and closed (filled) figures of at least two and three points.
    bool Polyline(const POINT* points, int count);
    bool Polygon(const POINT* points, int count);
    // A text in code page 1252 or UTF-16, with one advance per character (logical units) or
    // none; `rect` is the clipping or opaquing rectangle the options name.
    bool ExtTextOutA(int32_t x, int32_t y, uint32_t options, const RECT* rect, std::string_view text,
                     const int32_t* advances);
    bool ExtTextOutW(int32_t x, int32_t y, uint32_t options, const RECT* rect, std::u16string_view text,
                     const int32_t* advances);
    // Blits of a packed DIB (header, colour table, bits) of `size` bytes; the number of scan
    // lines drawn, 0 on failure. The source coordinates are recorded as given (Windows counts
    // the source of SetDIBitsToDevice from the bottom of a bottom-up DIB).
    int StretchDIBits(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, int32_t xSrc, int32_t ySrc,
                      int32_t wSrc, int32_t hSrc, const void* dib, std::size_t size, uint32_t usage, uint32_t rop);
    int SetDIBitsToDevice(int32_t xDest, int32_t yDest, int32_t w, int32_t h, int32_t xSrc, int32_t ySrc,
                          uint32_t startScan, uint32_t lines, const void* dib, std::size_t size, uint32_t usage);

    // The selected objects as they are.
    const GdiObject& CurrentFont() const { return *m_font; }
    const GdiObject& CurrentPen() const { return *m_pen; }
    const GdiObject& CurrentBrush() const { return *m_brush; }

protected:
    // Settings that a device may record, with their new value.
    enum class Setting { TextAlign, BkMode, BkColor, TextColor, MapperFlags, StretchMode, MapMode };
    enum class Mapping { WindowOrg, WindowExt, ViewportOrg, ViewportExt };
    enum class Shape { Rectangle, RoundRect, Ellipse };

    struct TextRun {
        POINT reference;   // logical
        uint32_t options;
        const RECT* rect;  // logical, may be null
        std::string_view ansi;   // one of the two texts is set
        std::u16string_view wide;
        const int32_t* advances; // one per character: as given, or the font's
        RECT deviceBounds;       // estimated extent of the text on the device
    };

    struct DibBlit {
        bool stretch;
        int32_t xDest, yDest, wDest, hDest;
        int32_t xSrc, ySrc, wSrc, hSrc;
        uint32_t startScan, lines; // SetDIBitsToDevice only
        const uint8_t* header;     // BITMAPINFOHEADER and colour table (a core header converted)
        std::size_t headerSize;
        const uint8_t* bits;
        std::size_t bitsSize;
        uint32_t usage, rop;
        RECT deviceBounds;
    };

    // Whether drawing calls reach the device at all (an information context refuses them).
    virtual bool CanDraw() const { return true; }
    virtual void OnSelect(HGDIOBJ, const GdiObject&) {}
    virtual void OnSaveDC() {}
    virtual void OnRestoreDC(int /*relative*/) {}
    virtual void OnSetting(Setting, uint32_t) {}
    virtual void OnMapping(Mapping, int32_t, int32_t) {}
    virtual void OnIntersectClip(const RECT&) {}
    virtual void OnMoveTo(POINT) {}
    virtual void OnLineTo(POINT, const RECT& /*deviceBounds*/) {}
    virtual void OnShape(Shape, const RECT&, SIZE /*corner*/, const RECT& /*deviceBounds*/) {}
    virtual void OnPoly(bool /*closed*/, const POINT*, int /*count*/, const RECT& /*deviceBounds*/) {}
    virtual void OnText(const TextRun&) {}
    virtual void OnDib(const DibBlit&) {}

    // The clip rectangle in device units; false when nothing clips.
    bool DeviceClip(RECT* clip) const;
    // The device rectangle covered by the logical points, widened by half the pen's width.
    RECT DeviceBounds(const POINT* points, int count, bool withPen) const;

private:
    struct State {
        HGDIOBJ pen, brush, font, palette;
        uint32_t textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
        int bkMode = OPAQUE;
        COLORREF bkColor = RGB(255, 255, 255);
        COLORREF textColor = RGB(0, 0, 0);
        uint32_t mapperFlags = 0;
        int stretchMode = BLACKONWHITE;
        int mapMode = MM_TEXT;
        POINT windowOrg{0, 0}, viewportOrg{0, 0};
        SIZE windowExt{1, 1}, viewportExt{1, 1};
        POINT position{0, 0};
        bool clipped = false;
        RECT clip{}; // device units
    };

    bool DrawText(int32_t x, int32_t y, uint32_t options, const RECT* rect, std::string_view ansi,
                  std::u16string_view wide, std::size_t count, const int32_t* advances);
    int Blit(DibBlit& blit, const void* dib, std::size_t size);
    void SetSelected(const State& state, bool selected);
    void RefreshObjects();
    void FixedExtents(int mode);

    DeviceCaps m_caps;
    State m_state;
    std::vector<State> m_saved;
    std::shared_ptr<const GdiObject> m_pen, m_brush, m_font;
    std::vector<uint8_t> m_dibHeader; // a converted core header
};

// A context that answers questions and draws nothing: CreateICA of a device.
class InformationContext final : public DeviceContext {
public:
    using DeviceContext::DeviceContext;

protected:
    bool CanDraw() const override { return false; }
};

// A context on the display: the screen's caps (96 dpi unless configured), drawing accepted
// and not shown anywhere (there is no screen here).
class DisplayContext final : public DeviceContext {
public:
    DisplayContext();
};

// The caps of the display: DisplayResolution with the screen size in pixels.
DeviceCaps DisplayCaps();
// CreateICA: "DISPLAY" gives an information context on the display; other devices null.
std::unique_ptr<DeviceContext> CreateICA(std::string_view device);

} // namespace gdi

#pragma once
// Device contexts that draw with cairo: the shared drawing of every GDI call (pens with their
// widths and cosmetic dashes, solid and hatched brushes, DIB blits by stretch mode, text in
// the font service's faces placed at the recorded advances), and the two surfaces the engine
// renders pages onto: an image (32-bit colour or 1-bit, written as PNG) and a PDF document
// (vector, fonts embedded, one page per StartPage/EndPage).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/fonts/Font.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace gdi {

class CairoContext : public DeviceContext {
public:
    ~CairoContext() override;

protected:
    // `antialias` false draws every edge on whole pixels (1-bit devices).
    CairoContext(const DeviceCaps& caps, bool antialias);
    // The cairo context the drawing goes to (null: drawing is refused), with device units as
    // its user space.
    void Attach(cairo_t* cr);
    cairo_t* Cairo() const { return m_cr; }

    bool CanDraw() const override { return m_cr != nullptr; }
    void OnMoveTo(POINT) override;
    void OnRestoreDC(int) override;
    void OnLineTo(POINT point, const RECT& bounds) override;
    void OnShape(Shape shape, const RECT& box, SIZE corner, const RECT& bounds) override;
    void OnPoly(bool closed, const POINT* points, int count, const RECT& bounds) override;
    void OnText(const TextRun& run) override;
    void OnDib(const DibBlit& blit) override;

private:
    POINT Device(POINT p) const;
    double PenWidth() const;
    bool UsePen();
    bool UseBrush();
    void Band(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width);
    void BeginClip(bool save = false);
    void EndClip();

    cairo_t* m_cr = nullptr;
    bool m_antialias;
    POINT m_from{0, 0};
    bool m_saved = false;
    std::shared_ptr<const Font> m_cairoFont; // the font the cairo context has set
};

class ImageContext final : public CairoContext {
public:
    enum class Depth { Colour32, Mono1 };

    // A white image of `width` × `height` pixels at `dpi`.
    ImageContext(int32_t width, int32_t height, int32_t dpi, Depth depth = Depth::Colour32);
    ~ImageContext() override;

    int32_t Width() const { return Caps().horzRes; }
    int32_t Height() const { return Caps().vertRes; }
    // Paints the whole image white again.
    void Clear();
    // The colour of a pixel (white or black on a 1-bit image); CLR_INVALID outside.
    COLORREF GetPixel(int32_t x, int32_t y) const;
    // A 1-bit image is written as a 1-bit greyscale PNG.
    bool WritePng(const std::string& path) const;

private:
    Depth m_depth;
    cairo_surface_t* m_surface;
};

class PdfContext final : public CairoContext {
public:
    // A document for a printer of the caps given; each page's size in points comes from the
    // sheet's physical size (the printable size when none) and the resolution. Written to
    // `path` (empty: kept in memory).
    PdfContext(const DeviceCaps& caps, std::string path = {});
    ~PdfContext() override;

    bool StartPage();
    bool EndPage();
    // Ends the document; false when it could not be written.
    bool Close();
    // The document's bytes so far (in memory only).
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    int PageCount() const { return m_pages; }

private:
    friend struct PdfSink;

    std::string m_path;
    std::vector<uint8_t> m_bytes;
    cairo_surface_t* m_surface;
    cairo_t* m_document = nullptr;
    bool m_inPage = false;
    bool m_closed = false;
    int m_pages = 0;
};

} // namespace gdi

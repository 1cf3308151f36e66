#pragma once
// A character printer's context: texts are placed on a grid of character cells, and each
// page becomes lines of code page 1252 characters ended by CR LF, the page by a form feed.
// Graphics have no place on such a printer and are dropped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace gdi {

class CharStreamContext final : public DeviceContext {
public:
    // A page of `columns` × `rows` cells of `cellWidth` × `cellHeight` device units at `dpi`.
    CharStreamContext(int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight, int32_t dpi);

    bool StartPage();
    bool EndPage();
    // Every page ended so far.
    const std::string& Stream() const { return m_stream; }

protected:
    bool CanDraw() const override { return m_inPage; }
    void OnText(const TextRun& run) override;

private:
    int32_t m_columns, m_rows, m_cellWidth, m_cellHeight;
    std::vector<std::string> m_grid;
    std::string m_stream;
    bool m_inPage = false;
};

} // namespace gdi

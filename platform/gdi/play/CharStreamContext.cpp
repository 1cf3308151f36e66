#include "platform/gdi/play/CharStreamContext.h"

#include <algorithm>

#include "platform/gdi/fonts/FontService.h"
#include "platform/codepages/CodePages.h"

namespace gdi {

namespace {

int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

CharStreamContext::CharStreamContext(int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight, int32_t dpi)
    : DeviceContext([&] {
          DeviceCaps caps = DeviceCaps::Printer(columns * cellWidth, rows * cellHeight, dpi, dpi,
                                                {columns * cellWidth, rows * cellHeight}, {0, 0});
          caps.technology = DT_CHARSTREAM;
          caps.bitsPixel = 1;
          return caps;
      }()),
      m_columns(std::max(columns, 1)), m_rows(std::max(rows, 1)), m_cellWidth(std::max(cellWidth, 1)),
      m_cellHeight(std::max(cellHeight, 1))
{
}

bool CharStreamContext::StartPage()
{
    if (m_inPage)
        return false;
    m_grid.assign(static_cast<std::size_t>(m_rows), std::string(static_cast<std::size_t>(m_columns), ' '));
    m_inPage = true;
    return true;
}

bool CharStreamContext::EndPage()
{
    if (!m_inPage)
        return false;
    // Blank lines at the end of the page are left to the form feed.
    std::size_t used = m_grid.size();
    while (used > 0 && m_grid[used - 1].find_first_not_of(' ') == std::string::npos)
        --used;
    for (std::size_t i = 0; i < used; ++i) {
        const std::size_t end = m_grid[i].find_last_not_of(' ');
        m_stream += m_grid[i].substr(0, end == std::string::npos ? 0 : end + 1);
        m_stream += "\r\n";
    }
    m_stream += '\f';
    m_inPage = false;
    return true;
}

void CharStreamContext::OnText(const TextRun& run)
{
    const std::size_t count = run.wide.empty() ? run.ansi.size() : run.wide.size();
    const auto font = FontService::Instance().Realize(CurrentFont().font);
    std::string bytes(count, ' ');
    for (std::size_t i = 0; i < count; ++i) {
        if (run.wide.empty()) {
            bytes[i] = run.ansi[i];
        } else {
            const int b = win::FromUnicode(run.wide[i], win::kCodePageAnsi);
            bytes[i] = static_cast<char>(b >= 0 ? b : '?');
        }
    }
    // The cell row of the text's top, and the cell column of each character's start.
    const uint32_t align = GetTextAlign();
    int64_t width = 0;
    for (std::size_t i = 0; i < count; ++i)
        width += run.advances ? run.advances[i] : font->Advance(static_cast<unsigned char>(bytes[i]));
    int64_t left = run.reference.x;
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        left -= width;
    int32_t top = run.reference.y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= font->Metrics().tmAscent;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        top -= font->Metrics().tmHeight;
    POINT corner{static_cast<int32_t>(left), top};
    LPtoDP(&corner, 1);
    const int32_t row = FloorDiv(corner.y + m_cellHeight / 2, m_cellHeight);
    if (row < 0 || row >= m_rows)
        return;
    std::string& line = m_grid[static_cast<std::size_t>(row)];
    int64_t along = 0;
    for (std::size_t i = 0; i < count; ++i) {
        POINT at{static_cast<int32_t>(left + along), top};
        LPtoDP(&at, 1);
        const int32_t column = FloorDiv(at.x + m_cellWidth / 2, m_cellWidth);
        if (column >= 0 && column < m_columns && bytes[i] != '\0')
            line[static_cast<std::size_t>(column)] = bytes[i];
        along += run.advances ? run.advances[i] : font->Advance(static_cast<unsigned char>(bytes[i]));
    }
}

} // namespace gdi

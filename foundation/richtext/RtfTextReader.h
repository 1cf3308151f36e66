#pragma once
// Rich text (RTF) to plain text in one forward pass: keeps the visible text in code page
// 1252, drops the document's tables, and lays out what a plain text can show of the rest
// (line breaks, table rows framed by '|', headers and footers, numbered footnotes).
// It never fails: what it does not know it outputs as text or ignores.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/strings/Chaine.h"

// Where the text read at a point goes. ResultUsed collects a field result that has no
// place left; its text is never output.
enum class RtfDestination : int8_t {
    ResultUsed = -1,
    None = 0,
    Body = 1,
    Header = 2,
    Footer = 3,
    Footnotes = 4,
    FieldInstruction = 5,
};

enum class RtfCharSet : uint8_t { Ansi = 0, Pc = 1, Mac = 2, OtherAnsi = 3 };

// The reading state that a group saves at '{' and restores at '}'.
struct RtfGroupState {
    RtfDestination destination = RtfDestination::None;
    // Where a field result or an embedded object's result goes.
    RtfDestination resultDestination = RtfDestination::Body;
    RtfCharSet charSet = RtfCharSet::Ansi;
    bool capitals = false;
};

class RtfTextReader {
public:
    static Chaine Convert(const Chaine& rtf);

    // Columns are laid out at most this many characters wide, whatever the row says.
    static constexpr int32_t kMaxWrapWidth = 1024;

private:
    explicit RtfTextReader(std::string_view rtf);

    void Read();
    std::size_t ControlSequence(std::size_t i);
    std::size_t HandleControlWord(std::string_view word, std::string_view parameter);
    void SetDestination(RtfDestination d);
    void EndDestination();
    void Paragraph();

    void EmitText(std::string_view text);
    void EmitChar(char c);
    void EmitUnconverted(std::string_view text);
    void Append(std::string_view text, RtfDestination d);
    void FlushLineBreak(RtfDestination d);

    void Cell(RtfDestination d);
    void CellX(int32_t twips);
    void Row(RtfDestination d);
    void LayOutRow(std::string& out);

    Chaine BuildText() const;
    std::string& Text(RtfDestination d) { return m_texts[static_cast<std::size_t>(static_cast<int>(d) + 1)]; }
    const std::string& Text(RtfDestination d) const
    {
        return m_texts[static_cast<std::size_t>(static_cast<int>(d) + 1)];
    }

    static constexpr uint8_t kInTable = 1;
    static constexpr uint8_t kLineBreakPending = 2;
    static constexpr uint8_t kHyperlinkGiven = 4;

    std::string_view m_rtf;
    RtfGroupState m_state;
    std::vector<RtfGroupState> m_stack;

    // By destination number + 1; the slot of None stays empty.
    std::array<std::string, 7> m_texts;
    std::string m_cellBuffer;
    std::vector<std::string> m_cellTexts;
    std::vector<int32_t> m_cellWidths;
    uint32_t m_cellIndex = 0;
    uint32_t m_columnCount = 0;
    // Sum of the widths read since the row definition began.
    int64_t m_columnsWidth = 0;
    uint32_t m_footnoteCount = 0;
    uint8_t m_flags = 0;

    // Bytes that table rows may still add when laid out in columns: padding makes a row's
    // output grow with its cells times its lines, which hostile input could make huge.
    uint64_t m_tableBudget = 0;

    std::string m_converted;
    std::vector<std::string_view> m_pieces;
    struct CellLines {
        std::size_t first;
        std::size_t count;
        std::size_t width;
    };
    std::vector<CellLines> m_cellLines;
};

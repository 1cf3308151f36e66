#pragma once
// Text substitution: a text with variable references ("${Name,options}", or "$\{...\}" in
// rich text source) cut once into literal and variable pieces, then rendered as often as
// needed with the values a provider gives, formatted by each reference's options.
// The provider must outlive the pieces: variables take their handle when they are built
// and give it back when they are deleted.
#include <cstdint>

#include "fields/substitution/VFieldAccess.h"
#include "foundation/containers/POwnedArray.h"
#include "foundation/strings/Chaine.h"

class RemplEngine {
public:
    // Parse options; bits 3 to 7 are the owner's and are left as they are.
    static constexpr uint8_t kRtfOutput = 0x01;      // values escaped for RTF, names read as RTF
    static constexpr uint8_t kHtmlOutput = 0x02;     // values encoded for HTML, names decoded
    static constexpr uint8_t kEscapedSyntax = 0x04;  // the text is RTF source
    // Field options that reference options set.
    static constexpr uint32_t kNoDigitGrouping = 0x01;
    static constexpr uint32_t kEmptyIfEmpty = 0x02;
    static constexpr uint32_t kWordsForm = 0x04;

    class TextItem {
    public:
        explicit TextItem(const Chaine& source) : m_source(source) {}
        virtual ~TextItem() = default;
        TextItem(const TextItem&) = delete;
        TextItem& operator=(const TextItem&) = delete;

        virtual void GetText(Chaine& out, void* renderArg) const = 0;
        Chaine GetSource() const { return m_source; }

    protected:
        Chaine m_source;
    };

    class PlainText : public TextItem {
    public:
        using TextItem::TextItem;
        void GetText(Chaine& out, void* renderArg) const override;
    };

    class Variable : public TextItem {
    public:
        // `reference`: the name and its options as written between the braces.
        Variable(const Chaine& source, const Chaine& reference, RemplEngine* engine, bool rtf, bool html,
                 uint32_t fieldOptions);
        ~Variable() override;
        void GetText(Chaine& out, void* renderArg) const override;

        const Chaine& GetName() const { return m_name; }
        VFieldAccess::Handle GetHandle() const { return m_handle; }
        int32_t GetWidth() const { return m_width; }
        int8_t GetDecimals() const { return m_decimals; }
        char GetAlignment() const { return m_alignment; }
        char GetPadChar() const { return m_pad; }
        uint8_t GetMode() const { return m_mode; }
        uint32_t GetFieldOptions() const { return m_fieldOptions; }

    private:
        void ReadOption(const Chaine& option);
        void ApplyDecimals(Chaine& value) const;

        RemplEngine* m_engine;
        Chaine m_name;
        VFieldAccess::Handle m_handle = 0;
        int32_t m_width = -1;
        int8_t m_decimals = -1;
        char m_alignment = static_cast<char>(0xFF);
        char m_pad = ' ';
        uint8_t m_mode = 0;
        uint32_t m_fieldOptions = 0;
    };

    RemplEngine() = default;
    // The pieces go first: a variable gives its field back to the provider.
    ~RemplEngine() { FreeItems(); }
    RemplEngine(const RemplEngine&) = delete;
    RemplEngine& operator=(const RemplEngine&) = delete;

    // Another provider: the pieces built with the old one are freed first.
    void SetProvider(VFieldAccess* provider);
    VFieldAccess* GetProvider() const { return m_provider; }
    void SetParseOptions(uint8_t options) { m_parseOptions = options; }
    uint8_t GetParseOptions() const { return m_parseOptions; }
    void SetInitialFieldOptions(uint32_t options) { m_initialFieldOptions = options; }
    uint32_t GetInitialFieldOptions() const { return m_initialFieldOptions; }

    // Replaces the pieces by those of the text; `pattern` (callers pass "${*}") finds the
    // references of the plain syntax.
    void Parse(const Chaine& text, const Chaine& pattern);
    void Render(Chaine& out, void* renderArg) const;
    // The references as written, in place of their values.
    void RenderSource(Chaine& out) const;
    void FreeItems();

    const POwnedArray<TextItem>& GetItems() const { return m_items; }

private:
    void ParsePlain(const Chaine& text, const Chaine& pattern);
    void ParseEscaped(const Chaine& text);
    void AddPlain(const Chaine& text);
    void AddVariable(const Chaine& source, const Chaine& reference, bool rtf, bool html);

    POwnedArray<TextItem> m_items;
    VFieldAccess* m_provider = nullptr;
    uint8_t m_parseOptions = 0;
    uint32_t m_initialFieldOptions = 0;
};

#pragma once
// A report model in memory: page setup, label-sheet layout, the page sheet and the wall
// sheet with their sections and objects, the model's print variables, its sort attribute
// and its identity. Sizes and positions are in dots of the model's own resolution; label
// geometry and the custom paper size in hundredths of a millimetre.
#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/containers/PTableau.h"
#include "foundation/strings/Chaine.h"
#include "model/document/Feuille.h"
#include "model/printvars/CPrintVarList.h"
#include "model/sort/CPrintSortAttribute.h"
#include "platform/archive/Object.h"

class CFile;
class EWordCounter;

// The report engine's six page sections, 1 to 6, found by their place in the page sheet.
using nuvprnSection = int32_t;

class Modele : public CObject {
public:
    static constexpr uint16_t kPortrait = 1;
    static constexpr uint16_t kLandscape = 2;
    static constexpr uint16_t kUserPaper = 256;
    // Read flags: only the header; the file's first line must be there.
    static constexpr uint32_t kReadHeaderOnly = 0x1;
    static constexpr uint32_t kReadFirstLineRequired = 0x2;
    // Write flag: the file says the model may be modified, whatever the model says.
    static constexpr uint32_t kWriteModifiable = 0x4;

    // Orientation portrait, the user's paper and language, the screen's resolution.
    Modele();
    ~Modele() override;

    // (page width, page height).
    virtual std::pair<uint32_t, uint32_t> GetPageSize() const { return {pageWidth, pageHeight}; }
    // Loads the model from the text of a model file, from `cursor` to `end` (a NUL byte
    // there), adding to what the model holds; the cursor moves past what was read. 1 on
    // success, 0 when the file is refused: see model/file/ModeleFile.cpp.
    virtual int Read(const char*& cursor, const char* end, uint32_t flags);
    // Writes the model file at the file's position in the given version (0: the current
    // one), the objects' x coordinates less `shift`. False, with nothing written, for a
    // version that would not read back or a text that no field form keeps; false as well
    // when the file refuses the bytes.
    [[nodiscard]] virtual bool Write(CFile& file, int shift, uint32_t flags, int version);
    // The bytes of a file the library reads when it loads a header only.
    virtual uint32_t GetLoadBufferSize() const { return 1024; }

    // The index of the section so named in the page sheet, else in the wall sheet, else -1;
    // the answer does not say which sheet holds it.
    int FindSectionIndex(const Chaine& name) const;
    // The page sheet's fields, then the wall sheet's.
    void CollectFields(EWordCounter& counter) const;
    // The index in the page sheet of a page section (1 to 6): the first three sections hold
    // kinds 1 to 3 and the last three kinds 4 to 6 (from the end) when the page-section
    // flag is set; otherwise kinds 1 to 3 fall back on the first section and 4 to 6 on the
    // last. -1 for any other kind, or when the sheet has no such section.
    int PageSectionIndex(nuvprnSection kind) const;
    bool UsesWallSheet() const { return headerWord1 != 0; }

    // Never null.
    std::unique_ptr<Feuille> pageSheet;
    std::unique_ptr<Feuille> wallSheet;
    uint16_t labelColumns = 0;
    uint16_t labelRows = 0;
    // Non-zero: page-section kinds 2, 3, 5 and 6 have sections of their own.
    uint16_t pageSectionFlag = 0;
    // Non-zero: the wall sheet is used (the report engine binds and plays it and counts it in
    // the usable page height).
    uint16_t headerWord1 = 0;
    uint16_t headerWord2 = 0;
    // Non-zero: the model prints a sheet of labels.
    uint16_t labelFlag = 0;
    uint32_t canDelete = 1;
    uint32_t canModify = 1;
    // The printable area (page less margins) is fitted to the device's.
    uint32_t adjustSize = 1;
    uint32_t optionWord1 = 0;
    uint32_t optionWord2 = 0;
    uint32_t level = 0;
    // For each section of the page sheet, the index of the section played in its place.
    PTableau<int32_t> sectionMap;
    // The wall section played in each of the three wall places.
    PTableau<int32_t> wallMap;
    CPrintVarList printVars;
    // The dictionary rubric the model prints.
    Chaine family;
    Chaine name;
    // The name the library still knows the model by after a rename; never stored.
    Chaine formerName;
    uint64_t modelId = 0;
    Chaine country;
    // A Windows language id.
    uint16_t language;
    uint32_t headerValue = 0;
    Chaine annotation;
    uint32_t pageWidth = 0;
    uint32_t pageHeight = 0;
    uint32_t marginLeft = 0;
    uint32_t marginTop = 0;
    uint32_t marginRight = 0;
    uint32_t marginBottom = 0;
    uint16_t orientation = kPortrait;
    // A Windows paper code (9 A4, 1 Letter, 5 Legal, 256 the custom size below).
    uint16_t paperCode;
    uint16_t labelLeftMargin = 0;
    uint16_t labelTopMargin = 0;
    uint16_t labelGapX = 0;
    uint16_t labelGapY = 0;
    uint16_t labelWidth = 0;
    uint16_t labelHeight = 0;
    uint16_t labelWord7 = 0;
    uint32_t forPreview = 0;
    uint32_t customPaperWidth = 0;
    uint32_t customPaperHeight = 0;
    uint32_t extension1 = 0;
    uint32_t extension2 = 0;
    // Dots per inch of the model's coordinates.
    uint32_t resolutionX;
    uint32_t resolutionY;
    uint16_t trailerWord1 = 0;
    uint16_t trailerWord2 = 0;
    // Set when only the header of the file was loaded.
    uint32_t headerOnly = 0;
    // Set by the model library; never stored.
    uint32_t sourceControlState = 0;
    CPrintSortAttribute sortAttribute;
};

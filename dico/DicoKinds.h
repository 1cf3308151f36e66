#pragma once
// The codes by which callers tell dictionary nodes apart: what a node is (its kind), what
// family it belongs to (its category) and which children a walk visits (the browse kind).
// They are three different sets of numbers, kept as three enumerations.
#include <cstdint>

// What a node is.
enum DNodeKind : int {
    kDicoRoot = 0,
    kDicoTableRubric = 1,     // a table of the host's database (DRubricTable)
    kDicoStructRubric = 2,    // a structure laid over memory that the host hands over
    kDicoMemoryRubric = 5,    // a record kept in memory (print rubrics and the like)
    kDicoKey = 10,
    kDicoLink = 11,
    kDicoVariable = 12,       // a variable with its place in the rubric's record
    kDicoCalcVariable = 14,   // a calculation defined in the dictionary itself
    kDicoRunTimeVariable = 18,// a variable created while the host runs
    kDicoKeySegment = 22,     // DSegmentAttached
    kDicoLinkSegment = 24,    // DSubLinkAttached
    kDicoRunTimePart = 26,    // a rubric's secondary node, holding groups
    kDicoGroup = 27,          // a group under which run-time variables are created
};

inline bool IsDicoRubricKind(int kind)
{
    return kind == kDicoTableRubric || kind == kDicoStructRubric || kind == kDicoMemoryRubric;
}
inline bool IsDicoVariableKind(int kind) { return kind >= 12 && kind <= 21; }

// The family of a node, as `DDicoBase::GetKind` answers.
enum DCategory : int {
    kDicoCategoryNone = 0,
    kDicoCategoryRubric = 1,
    kDicoCategoryVariable = 2,
    kDicoCategoryKey = 3,
    kDicoCategoryLink = 4,
    kDicoCategoryGroup = 5,
};

// Which children `DDicoBase::GetFirstChild` and `GetNextItem` visit.
enum DBrowseKind : int {
    kDicoBrowseAll = 0,
    kDicoBrowseKeys = 3,
    kDicoBrowseLinks = 4,
    kDicoBrowseVariables = 5,
};

// Where a variable's value lives.
enum DStorageClass : int {
    kDicoStoredInRecord = 0,
    kDicoReferenced = 1,   // the record only refers to it: AffectField gives the address
    kDicoCalculated = 3,   // computed from its formula when read
    kDicoRunningTotal = 4, // a running total kept in a buffer of its own (NewBuffer, Step)
};

// How a value is to be read; the record layer calls it the data type.
enum DValueKind : int {
    kDicoPlainValue = 0,
    kDicoLinkedValue = 3,    // reached through links: read through the buffer provider
    kDicoPageValue = 6,      // changes with the page: its address is asked on every read
    kDicoLongText = 7,
};

// Functions of a running total (`DVariable::SetFunction`).
enum DTotalFunction : uint8_t {
    kDicoTotalSum = 0,
    kDicoTotalCount = 1,
    kDicoTotalMinimum = 2,
    kDicoTotalMaximum = 3,
};

// Item flags that the dictionary itself reads.
constexpr uint32_t kDicoFlagUpperCase = 0x800;
constexpr uint32_t kDicoFlagImageFile = 0x8000;

// Creation flags of `CreateItem`.
constexpr int kDicoCreateTemporary = 0x01;

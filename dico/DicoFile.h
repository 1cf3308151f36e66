#pragma once
// A dictionary and its records read from a data file (JSON, UTF-8), for the demo host.
//
//   {
//     "country": "CH",
//     "rubrics": [
//       { "name": "Facture", "kind": "table", "header": "Facture",
//         "variables": [
//           { "name": "Numero", "type": "int32", "header": "Numéro" },
//           { "name": "TVA", "type": "dec32", "dim": 3 },
//           { "name": "Texte", "type": "zstring", "size": 80 },
//           { "name": "TotalTTC", "type": "dec64", "formula": "Facture.Montant * 1.081" } ],
//         "keys": [ { "name": "ParNumero", "segments": ["Numero"] } ],
//         "links": [ { "name": "Client", "key": "Client.ParNumero", "fields": ["NumClient"] } ],
//         "groups": [ { "part": "Impression", "name": "Variables" } ] } ],
//     "aliases": { "Fac": "Facture" },
//     "records": { "Facture": [ { "Numero": 1001, "TVA": ["7.7", 0, 0] } ] }
//   }
//
// Rubric kinds: "table", "structure", "memory" (or their codes). Variable types: the names
// raw, zstring, int32, double, date, time, bdbool, str, autre, dec32, int8, uint8, int16,
// uint16, uint32, bool, dec64, char, int, float, chaine, int64, uint64, timestamp,
// currency, guid, blob, blobtext, blobrichtext, blobimage, blobsound, blobvideo, or a type
// code. Further variable members: size, dim, description, flags, storage ("record",
// "referenced", "calculated", "total"), valueKind, function, precision, controlSize,
// accelerator, temporary, countries, globalMacros, structure, default. A variable with a
// formula and no storage is a calculation of the dictionary. Record values are numbers,
// texts (dates "yyyy-mm-dd", times "hh:mm:ss"), booleans, or arrays for dimensions above 1.
// Texts are converted to code page 1252. Unknown members are refused, and so are values
// of more than 1 MB, records of more than 1 MB (DRubric::kMaxRecordSize), records that
// need more than 64 MB together, texts with values 64 levels deep (63 lists and objects
// within one another are the most), files of more than 64 MB, and calculations whose
// formulas come back to themselves.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dico/DDico.h"

class DicoFile {
public:
    // Null, with the reason in `error`, when the file cannot be read or does not describe
    // a dictionary.
    static std::unique_ptr<DicoFile> Load(const std::string& path, std::string& error);
    static std::unique_ptr<DicoFile> Parse(std::string_view text, const Chaine& path, std::string& error);

    struct Private {};
    explicit DicoFile(Private) {}
    DicoFile(const DicoFile&) = delete;
    DicoFile& operator=(const DicoFile&) = delete;
    ~DicoFile();

    DDico& Dico() const { return *m_dico; }
    // The records of a rubric, in file order; empty for a rubric without any.
    const std::vector<void*>& Records(const char* rubric) const;

private:
    std::unique_ptr<DDico> m_dico;
    std::vector<std::pair<Chaine, std::vector<void*>>> m_records;
};

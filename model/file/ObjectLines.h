#pragma once
// The object lines of a model file: one line per drawing object, its own fields, then the
// line of the kind it builds on, then the common tail with the attribute records. Readers
// follow the file version and convert what older versions stored differently.
#include <memory>

#include "foundation/strings/Chaine.h"
#include "model/objects/ObjGlob.h"
#include "model/objects/ObjLoc.h"

class CFile;
class IData;
class ModelLineWriter;
class OData;

// The object that a kind tag names, read from the fields after the tag; null for a tag
// that names no kind of its family (the tag alone is then consumed).
std::unique_ptr<ObjGlobBase> ReadGlobalObject(const Chaine& tag, const char*& cursor, IData& data);
std::unique_ptr<ObjLocBase> ReadLocalObject(const Chaine& tag, const char*& cursor, IData& data);

// Writes the object's whole line: a local object's starts with an empty field. Bitmaps and
// images leave the write hollow and without border, and keep those attributes. The writer
// fails for an object of no kind and for a text that would not read back.
void WriteObjectLine(ObjBase& object, ModelLineWriter& writer, OData& data);

// The index of a field name read from a file: the first "[]" goes, and the name ends with
// its last index when that starts with a digit, else with "[0]" («Lines[]» gives
// «Lines[0]», «Lines[2][]» gives «Lines[2]»). A name without "[]" is kept.
Chaine RewriteFieldIndex(const Chaine& name);

#include "dico/DicoFile.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>

#include "dico/DicoBuilder.h"
#include "dico/DicoValue.h"
#include "platform/codepages/CodePages.h"

namespace {

using Json = nlohmann::json;

// Data files are small descriptions; anything larger is refused before it is read.
constexpr std::streamoff kMaxFileSize = 64 * 1024 * 1024;
constexpr int kMaxDim = 4096;
// One value's bytes, every element included.
constexpr uint64_t kMaxValueSize = 1024 * 1024;
// The bytes of all the records of a file together.
constexpr uint64_t kMaxRecordBytes = 64 * 1024 * 1024;

// Dictionaries nest a few levels; texts of more than 64 levels are refused, which also bounds the recursion
// of Dismantle.
constexpr int kMaxDepth = 64;

struct Failure {
    std::string reason;
};

// Empties a document from its leaves up. The library's own destruction of a container
// allocates (a stack of its children), which ends the process when memory has run out.
void Dismantle(Json& value) noexcept
{
    if (value.is_array()) {
        for (Json& element : value)
            Dismantle(element);
        value.get_ref<Json::array_t&>().clear();
    } else if (value.is_object()) {
        for (auto& member : value.get_ref<Json::object_t&>())
            Dismantle(member.second);
        value.get_ref<Json::object_t&>().clear();
    }
}

struct Document {
    Json root;
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document() { Dismantle(root); }
};

[[noreturn]] void Fail(const std::string& reason) { throw Failure{reason}; }

Chaine Text(const Json& value, const char* what)
{
    if (!value.is_string())
        Fail(std::string(what) + " must be a text");
    return Chaine(win::Utf8ToCp1252(value.get<std::string>()).c_str());
}

void CheckMembers(const Json& object, const char* what, std::initializer_list<const char*> allowed)
{
    if (!object.is_object())
        Fail(std::string(what) + " must be an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* a : allowed)
            known = known || key == a;
        if (!known)
            Fail(std::string(what) + ": unknown member \"" + key + "\"");
    }
}

const Json& Array(const Json& object, const char* member)
{
    static const Json empty = Json::array();
    const auto it = object.find(member);
    if (it == object.end())
        return empty;
    if (!it->is_array())
        Fail(std::string(member) + " must be a list");
    return *it;
}

long long Integer(const Json& value, const char* what, long long low, long long high)
{
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high)
        Fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return value.get<long long>();
}

int Code(const Json& value, const char* what, std::initializer_list<std::pair<const char*, int>> names, long long low,
         long long high)
{
    if (value.is_string()) {
        for (const auto& [name, code] : names) {
            if (value.get<std::string>() == name)
                return code;
        }
        Fail(std::string(what) + ": unknown \"" + value.get<std::string>() + "\"");
    }
    return static_cast<int>(Integer(value, what, low, high));
}

int ValueType(const Json& value)
{
    using namespace dico;
    return Code(value, "type",
                {{"raw", kRaw}, {"zstring", kZString}, {"int32", kInt32}, {"double", kDouble}, {"date", kDate},
                 {"time", kTime}, {"bdbool", kBdBool}, {"str", kStr}, {"autre", kAutre}, {"dec32", kDec32},
                 {"int8", kInt8}, {"uint8", kUInt8}, {"int16", kInt16}, {"uint16", kUInt16}, {"uint32", kUInt32},
                 {"bool", kBool}, {"dec64", kDec64}, {"char", kCharacter}, {"int", kInt}, {"float", kFloat},
                 {"chaine", kChaine}, {"int64", kInt64}, {"uint64", kUInt64}, {"timestamp", kTimeStamp},
                 {"currency", kCurrency}, {"guid", kGuid}, {"blob", kBlob}, {"blobtext", kBlobText},
                 {"blobrichtext", kBlobRichText}, {"blobimage", kBlobImage}, {"blobsound", kBlobSound},
                 {"blobvideo", kBlobVideo}},
                -1, 37);
}

void ReadVariable(DicoBuilder::Rubric& rubric, const Json& v)
{
    CheckMembers(v, "variable",
                 {"name", "type", "size", "dim", "header", "description", "flags", "storage", "valueKind", "formula",
                  "function", "precision", "controlSize", "accelerator", "temporary", "countries", "globalMacros",
                  "structure", "default"});
    if (!v.contains("name") || !v.contains("type"))
        Fail("a variable needs a name and a type");
    const Chaine name = Text(v.at("name"), "variable name");
    const int type = ValueType(v.at("type"));
    const int size = v.contains("size") ? static_cast<int>(Integer(v.at("size"), "size", 1, 32767)) : -1;
    if ((dico::IsText(type) && type != dico::kChaine && type != dico::kCharacter) || type == dico::kRaw) {
        if (size < 0)
            Fail(std::string("variable ") + name.GetString() + " needs a size");
    }
    const bool calculation = v.contains("formula") && !v.contains("storage");
    DicoBuilder::Variable var =
        calculation ? rubric.Calc(name, type, Text(v.at("formula"), "formula")) : rubric.Var(name, type, size);
    for (const auto& [key, value] : v.items()) {
        if (key == "dim") {
            const int dim = static_cast<int>(Integer(value, "dim", 0, kMaxDim));
            if (uint64_t{dico::SlotSize(type, size)} * static_cast<uint64_t>(dim) > kMaxValueSize)
                Fail(std::string("variable ") + name.GetString() + " is too large");
            var.Dim(dim);
        }
        else if (key == "header") var.Header(Text(value, "header"));
        else if (key == "description") var.Description(Text(value, "description"));
        else if (key == "flags") var.Flags(static_cast<uint32_t>(Integer(value, "flags", 0, UINT32_MAX)));
        else if (key == "storage")
            var.Storage(Code(value, "storage", {{"record", kDicoStoredInRecord}, {"referenced", kDicoReferenced},
                                                {"calculated", kDicoCalculated}, {"total", kDicoRunningTotal}}, 0, 4));
        else if (key == "valueKind") var.ValueKind(static_cast<int>(Integer(value, "valueKind", 0, 255)));
        else if (key == "formula" && !calculation) var.Formula(Text(value, "formula"));
        else if (key == "function") var.Function(static_cast<uint8_t>(Integer(value, "function", 0, 255)));
        else if (key == "precision") var.Precision(static_cast<int>(Integer(value, "precision", 0, 30)));
        else if (key == "controlSize") var.ControlSize(static_cast<int>(Integer(value, "controlSize", 0, 32767)));
        else if (key == "accelerator") var.Accelerator(static_cast<uint32_t>(Integer(value, "accelerator", 0, UINT32_MAX)));
        else if (key == "temporary" && value.is_boolean() && value.get<bool>()) var.Temporary();
        else if (key == "countries") var.Countries(Text(value, "countries"));
        else if (key == "globalMacros" && value.is_boolean() && !value.get<bool>()) var.NotForGlobalMacros();
        else if (key == "structure") var.Structure(Text(value, "structure"));
        else if (key == "default") {
            if (!value.is_number())
                Fail("default must be a number");
            var.Default(value.get<double>());
        }
    }
}

std::vector<Chaine> Names(const Json& list, const char* what)
{
    if (!list.is_array())
        Fail(std::string(what) + " must be a list");
    std::vector<Chaine> names;
    for (const Json& n : list)
        names.push_back(Text(n, what));
    return names;
}

int RubricKind(const Json& value)
{
    const int kind = Code(value, "rubric kind",
                          {{"table", kDicoTableRubric}, {"structure", kDicoStructRubric}, {"memory", kDicoMemoryRubric}},
                          1, 5);
    if (!IsDicoRubricKind(kind))
        Fail("rubric kind must be 1, 2 or 5");
    return kind;
}

// Links name keys of other rubrics: they are read once every rubric has its keys.
void ReadLinks(DicoBuilder& builder, const Json& rubrics)
{
    for (const Json& r : rubrics) {
        DicoBuilder::Rubric rubric = builder.Existing(Text(r.at("name"), "rubric name"));
        for (const Json& l : Array(r, "links")) {
            CheckMembers(l, "link", {"name", "key", "fields"});
            if (!l.contains("name") || !l.contains("key") || !l.contains("fields"))
                Fail("a link needs a name, a key and fields");
            const Chaine name = Text(l.at("name"), "link name");
            DDicoBase* key = GetObj(rubric.Node()->GetDico(), Text(l.at("key"), "link key"), false);
            DLink* link = key && key->GetNodeKind() == kDicoKey
                              ? rubric.Node()->AddLink(name, static_cast<DKey*>(key))
                              : nullptr;
            if (!link)
                Fail(std::string("link ") + name.GetString() + " cannot be made");
            const std::vector<Chaine> fields = Names(l.at("fields"), "link fields");
            if (static_cast<int>(fields.size()) != key->GetChildCount())
                Fail(std::string("link ") + name.GetString() + ": one field per segment of its key");
            for (const Chaine& f : fields) {
                if (!link->AddField(rubric.Node()->FindVariable(f)))
                    Fail(std::string("link ") + name.GetString() + ": no variable " + f.GetString());
            }
        }
    }
}

void ReadRubrics(DicoBuilder& builder, const Json& rubrics)
{
    for (const Json& r : rubrics) {
        CheckMembers(r, "rubric", {"name", "kind", "header", "description", "variables", "keys", "links", "groups"});
        if (!r.contains("name"))
            Fail("a rubric needs a name");
        const Chaine name = Text(r.at("name"), "rubric name");
        DicoBuilder::Rubric rubric =
            builder.AddRubric(name, r.contains("kind") ? RubricKind(r.at("kind")) : kDicoMemoryRubric);
        if (r.contains("header"))
            rubric.Header(Text(r.at("header"), "header"));
        if (r.contains("description"))
            rubric.Description(Text(r.at("description"), "description"));
        for (const Json& v : Array(r, "variables"))
            ReadVariable(rubric, v);
        for (const Json& k : Array(r, "keys")) {
            CheckMembers(k, "key", {"name", "segments"});
            if (!k.contains("name") || !k.contains("segments"))
                Fail("a key needs a name and segments");
            DKey* key = rubric.Node() ? rubric.Node()->AddKey(Text(k.at("name"), "key name")) : nullptr;
            if (!key)
                Fail("key " + k.at("name").get<std::string>() + " cannot be made");
            for (const Chaine& s : Names(k.at("segments"), "key segments")) {
                if (!key->AddSegment(rubric.Node()->FindVariable(s)))
                    Fail(std::string("key segment ") + s.GetString() + " is no variable of the rubric");
            }
        }
        for (const Json& g : Array(r, "groups")) {
            CheckMembers(g, "group", {"part", "name"});
            rubric.Group(Text(g.at("part"), "group part"), Text(g.at("name"), "group name"));
        }
        if (builder.Failed())
            Fail(builder.Error());
    }
}

void WriteValue(const DVariable& variable, void* record, int index, const Json& value)
{
    bool written;
    if (value.is_null())
        return;
    if (value.is_boolean())
        written = SetRecordNumber(variable, record, index, value.get<bool>() ? 1 : 0);
    else if (value.is_number_unsigned())
        written = SetRecordNumber(variable, record, index, static_cast<long double>(value.get<unsigned long long>()));
    else if (value.is_number_integer())
        written = SetRecordNumber(variable, record, index, static_cast<long double>(value.get<long long>()));
    else if (value.is_number())
        written = SetRecordNumber(variable, record, index, value.get<double>());
    else if (value.is_string())
        written = SetRecordValue(variable, record, index, win::Utf8ToCp1252(value.get<std::string>()));
    else
        written = false;
    if (!written)
        Fail(std::string("value of ") + variable.GetDDFName().GetString() + " does not fit: " + value.dump());
}

} // namespace

std::unique_ptr<DicoFile> DicoFile::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileSize) {
        error = path + " is too large for a dictionary";
        return nullptr;
    }
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), size)) {
        error = "cannot read " + path;
        return nullptr;
    }
    return Parse(text, Chaine(win::Utf8ToCp1252(path).c_str()), error);
}

std::unique_ptr<DicoFile> DicoFile::Parse(std::string_view text, const Chaine& path, std::string& error)
{
    Document document;
    bool tooDeep = false;
    document.root = Json::parse(
        text.begin(), text.end(),
        [&tooDeep](int depth, Json::parse_event_t, Json&) {
            tooDeep = tooDeep || depth >= kMaxDepth;
            return !tooDeep;
        },
        false);
    const Json& root = document.root;
    if (tooDeep) {
        error = "nested too deeply for a dictionary";
        return nullptr;
    }
    if (root.is_discarded()) {
        error = "not a JSON text";
        return nullptr;
    }
    auto file = std::make_unique<DicoFile>(Private{});
    try {
        CheckMembers(root, "dictionary", {"country", "rubrics", "aliases", "records"});
        DicoBuilder builder(path);
        const Json& rubrics = Array(root, "rubrics");
        ReadRubrics(builder, rubrics);
        ReadLinks(builder, rubrics);
        if (root.contains("aliases")) {
            if (!root.at("aliases").is_object())
                Fail("aliases must be an object");
            for (const auto& [alias, rubric] : root.at("aliases").items())
                builder.Alias(win::Utf8ToCp1252(alias).c_str(), Text(rubric, "alias"));
        }
        if (root.contains("country"))
            builder.Country(Text(root.at("country"), "country"));
        file->m_dico = builder.Finish();
        if (!file->m_dico)
            Fail(builder.Error());
        if (const DVariable* ring = file->m_dico->FindCalculationRing()) {
            Chaine name;
            Fail(std::string("the formula of ") + ring->GetFullDDFName(name).GetString() + " comes back to itself");
        }
        uint64_t recordBytes = 0;
        if (root.contains("records")) {
            if (!root.at("records").is_object())
                Fail("records must be an object");
            for (const auto& [rubricName, rows] : root.at("records").items()) {
                const Chaine name(win::Utf8ToCp1252(rubricName).c_str());
                const DRubric* rubric = file->m_dico->FindRubric(name);
                if (!rubric)
                    Fail("records of an unknown rubric " + rubricName);
                if (!rows.is_array())
                    Fail("records of " + rubricName + " must be a list");
                file->m_records.emplace_back(rubric->GetDDFName(), std::vector<void*>());
                std::vector<void*>& list = file->m_records.back().second;
                for (const Json& row : rows) {
                    recordBytes += std::max<uint32_t>(rubric->GetRecordSize(), 1);
                    if (recordBytes > kMaxRecordBytes)
                        Fail("the records need more than " + std::to_string(kMaxRecordBytes) + " bytes");
                    list.push_back(file->m_dico->NewRubricBuffer(name, 0));
                    if (!row.is_object())
                        Fail("a record of " + rubricName + " must be an object");
                    for (const auto& [field, value] : row.items()) {
                        const DVariable* v = rubric->FindVariable(win::Utf8ToCp1252(field).c_str());
                        if (!v || !v->IsBufferOK())
                            Fail("record of " + rubricName + ": no stored variable " + field);
                        if (value.is_array()) {
                            if (static_cast<int>(value.size()) > v->GetArrayDim())
                                Fail("record of " + rubricName + ": too many values for " + field);
                            for (size_t i = 0; i < value.size(); ++i)
                                WriteValue(*v, list.back(), static_cast<int>(i), value[i]);
                        } else {
                            WriteValue(*v, list.back(), 0, value);
                        }
                    }
                }
            }
        }
    } catch (const Failure& f) {
        error = f.reason;
        return nullptr;
    } catch (const Json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return file;
}

DicoFile::~DicoFile()
{
    if (!m_dico)
        return;
    for (auto& [rubric, records] : m_records) {
        for (void* record : records)
            m_dico->DeleteRubricBuffer(rubric, record);
    }
}

const std::vector<void*>& DicoFile::Records(const char* rubric) const
{
    static const std::vector<void*> none;
    const DRubric* r = m_dico->FindRubric(rubric);
    for (const auto& [name, records] : m_records) {
        if (r && r->GetDDFName().EqualsNoCase(name))
            return records;
    }
    return none;
}

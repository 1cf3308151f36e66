#include "platform/gdi/EmfReader.h"

#include "platform/gdi/EmfRecords.h"
#include "platform/gdi/GdiTypes.h"

namespace gdi {

namespace {

// The smallest size of each record type whose fixed part is known; 0 for the others.
uint32_t MinimumSize(uint32_t type)
{
    using namespace emr;
    switch (type) {
    case SAVEDC: case SETMETARGN: case BEGINPATH: case ENDPATH: case CLOSEFIGURE: case ABORTPATH:
    case FLATTENPATH: case WIDENPATH: case REALIZEPALETTE:
        return 8;
    case SETMAPPERFLAGS: case SETMAPMODE: case SETBKMODE: case SETPOLYFILLMODE: case SETROP2:
    case SETSTRETCHBLTMODE: case SETTEXTALIGN: case SETTEXTCOLOR: case SETBKCOLOR: case RESTOREDC:
    case SELECTOBJECT: case DELETEOBJECT: case SELECTPALETTE: case SETARCDIRECTION: case SETMITERLIMIT:
    case SELECTCLIPPATH: case SETICMMODE: case SETLAYOUT:
        return 12;
    case SETWINDOWEXTEX: case SETWINDOWORGEX: case SETVIEWPORTEXTEX: case SETVIEWPORTORGEX:
    case SETBRUSHORGEX: case MOVETOEX: case LINETO: case OFFSETCLIPRGN: case STROKEPATH: case FILLPATH:
    case STROKEANDFILLPATH: case EXTSELECTCLIPRGN:
        return 16;
    case END_OF_FILE: case SETPIXELV: case RESIZEPALETTE:
        return 20;
    case EXCLUDECLIPRECT: case INTERSECTCLIPRECT: case RECTANGLE: case ELLIPSE: case CREATEBRUSHINDIRECT:
    case SCALEVIEWPORTEXTEX: case SCALEWINDOWEXTEX:
        return 24;
    case CREATEPEN: case ANGLEARC: case POLYBEZIER: case POLYGON: case POLYLINE: case POLYBEZIERTO:
    case POLYLINETO: case POLYBEZIER16: case POLYGON16: case POLYLINE16: case POLYBEZIERTO16: case POLYLINETO16:
        return 28;
    case ROUNDRECT: case SETWORLDTRANSFORM: case POLYPOLYLINE: case POLYPOLYGON: case POLYPOLYLINE16:
    case POLYPOLYGON16:
        return 32;
    case MODIFYWORLDTRANSFORM:
        return 36;
    case ARC: case CHORD: case PIE: case ARCTO:
        return 40;
    case CREATEPALETTE: case GDICOMMENT:
        return type == GDICOMMENT ? 12 : 16;
    case EXTCREATEPEN:
        return sizeof(ExtCreatePen);
    case SETDIBITSTODEVICE:
        return sizeof(SetDIBitsToDevice);
    case EXTTEXTOUTA: case EXTTEXTOUTW:
        return sizeof(ExtTextOut);
    case STRETCHDIBITS:
        return sizeof(StretchDIBits);
    case EXTCREATEFONTINDIRECTW:
        return 12 + sizeof(LogFontW);
    case BITBLT:
        return 100;
    case STRETCHBLT:
        return 108;
    default:
        return 0;
    }
}

// Whether `count` items of `item` bytes from `offset` lie inside the record.
bool Inside(const EmfRecord& r, uint64_t offset, uint64_t count, uint64_t item)
{
    return offset <= r.size && count * item <= r.size - offset && (count == 0 || item == 0 || count <= r.size);
}

bool ObjectIndexValid(uint32_t index, uint32_t handles)
{
    return (index & ENHMETA_STOCK_OBJECT) != 0 || (index != 0 && index < handles);
}

} // namespace

bool EmfReader::CheckRecord(const EmfRecord& r, uint32_t handles, std::string& error)
{
    using namespace emr;
    const uint32_t minimum = MinimumSize(r.type);
    if (minimum == 0)
        return true;
    if (r.size < minimum) {
        error = "record " + std::to_string(r.type) + " shorter than its fixed part";
        return false;
    }
    auto fail = [&error, &r](const char* what) {
        error = "record " + std::to_string(r.type) + ": " + what;
        return false;
    };
    switch (r.type) {
    case POLYBEZIER: case POLYGON: case POLYLINE: case POLYBEZIERTO: case POLYLINETO:
        if (!Inside(r, 28, r.At<uint32_t>(24), 8))
            return fail("points beyond the record");
        break;
    case POLYBEZIER16: case POLYGON16: case POLYLINE16: case POLYBEZIERTO16: case POLYLINETO16:
        if (!Inside(r, 28, r.At<uint32_t>(24), 4))
            return fail("points beyond the record");
        break;
    case POLYPOLYLINE: case POLYPOLYGON: case POLYPOLYLINE16: case POLYPOLYGON16: {
        const uint64_t polys = r.At<uint32_t>(24), points = r.At<uint32_t>(28);
        const uint64_t point = r.type == POLYPOLYLINE || r.type == POLYPOLYGON ? 8 : 4;
        if (!Inside(r, 32, polys, 4) || !Inside(r, 32 + polys * 4, points, point))
            return fail("polygons beyond the record");
        break;
    }
    case SELECTOBJECT:
        if (!ObjectIndexValid(r.At<uint32_t>(8), handles))
            return fail("object index outside the handle table");
        break;
    case DELETEOBJECT: case CREATEPEN: case CREATEBRUSHINDIRECT: case EXTCREATEFONTINDIRECTW:
    case EXTCREATEPEN: case CREATEPALETTE: case SELECTPALETTE: {
        const uint32_t index = r.At<uint32_t>(8);
        if ((index & ENHMETA_STOCK_OBJECT) != 0 ? r.type != SELECTPALETTE : !ObjectIndexValid(index, handles))
            return fail("object index outside the handle table");
        if (r.type == CREATEPALETTE && !Inside(r, 16, r.At<uint16_t>(14), 4))
            return fail("palette entries beyond the record");
        if (r.type == EXTCREATEPEN) {
            const auto pen = r.At<ExtCreatePen>(0);
            if (!Inside(r, sizeof pen, pen.numEntries, 4) || !Inside(r, pen.offBmi, pen.cbBmi, 1) ||
                !Inside(r, pen.offBits, pen.cbBits, 1))
                return fail("style entries or bitmap beyond the record");
        }
        break;
    }
    case GDICOMMENT:
        if (!Inside(r, 12, r.At<uint32_t>(8), 1))
            return fail("comment data beyond the record");
        break;
    case EXTSELECTCLIPRGN:
        if (!Inside(r, 16, r.At<uint32_t>(8), 1))
            return fail("region beyond the record");
        break;
    case EXTTEXTOUTA: case EXTTEXTOUTW: {
        const auto text = r.At<ExtTextOut>(0).text;
        const uint64_t unit = r.type == EXTTEXTOUTW ? 2 : 1;
        if (text.chars > 0 && !Inside(r, text.offString, text.chars, unit))
            return fail("text beyond the record");
        if (text.chars > 0 && text.offDx != 0 && !Inside(r, text.offDx, text.chars, 4))
            return fail("advances beyond the record");
        break;
    }
    case STRETCHDIBITS: {
        const auto s = r.At<StretchDIBits>(0);
        if (!Inside(r, s.offBmiSrc, s.cbBmiSrc, 1) || !Inside(r, s.offBitsSrc, s.cbBitsSrc, 1))
            return fail("bitmap beyond the record");
        if (s.cbBmiSrc != 0 && s.cbBmiSrc < 12)
            return fail("bitmap header too short");
        break;
    }
    case SETDIBITSTODEVICE: {
        const auto s = r.At<SetDIBitsToDevice>(0);
        if (!Inside(r, s.offBmiSrc, s.cbBmiSrc, 1) || !Inside(r, s.offBitsSrc, s.cbBitsSrc, 1))
            return fail("bitmap beyond the record");
        break;
    }
    case BITBLT: case STRETCHBLT: {
        const uint32_t offBmi = r.At<uint32_t>(84), cbBmi = r.At<uint32_t>(88);
        const uint32_t offBits = r.At<uint32_t>(92), cbBits = r.At<uint32_t>(96);
        if (!Inside(r, offBmi, cbBmi, 1) || !Inside(r, offBits, cbBits, 1))
            return fail("bitmap beyond the record");
        break;
    }
    default:
        break;
    }
    return true;
}

EmfReader::EmfReader(const void* bytes, std::size_t size) : m_bytes(static_cast<const uint8_t*>(bytes)), m_size(size)
{
    if (!m_bytes)
        m_size = 0;
}

bool EmfReader::Fail(std::string error, std::size_t offset)
{
    m_error = std::move(error);
    m_errorOffset = offset;
    m_done = true;
    return false;
}

bool EmfReader::Next(EmfRecord& record)
{
    while (!m_done) {
        if (m_offset == 0) {
            ENHMETAHEADER h{};
            if (m_size < 88)
                return Fail("too short for a header", 0);
            std::memcpy(&h, m_bytes, 88);
            if (h.iType != emr::HEADER || h.dSignature != ENHMETA_SIGNATURE)
                return Fail("no metafile header", 0);
            if (h.nSize < 88 || h.nSize % 4 != 0 || h.nSize > h.nBytes)
                return Fail("header size out of range", 4);
            if (h.nBytes > m_size)
                return Fail("metafile longer than its bytes", 48);
            if (h.nDescription != 0 && (h.offDescription < 88 || !Inside({emr::HEADER, h.nSize, m_bytes},
                                                                          h.offDescription, h.nDescription, 2)))
                return Fail("description beyond the header", 60);
            m_length = h.nBytes;
            m_handles = h.nHandles;
            m_offset = h.nSize;
            record = {emr::HEADER, h.nSize, m_bytes};
            return true;
        }
        if (m_offset == m_length)
            return Fail("no end-of-file record", m_offset);
        if (m_length - m_offset < 8)
            return Fail("record truncated", m_offset);
        EmfRecord r;
        std::memcpy(&r.type, m_bytes + m_offset, 4);
        std::memcpy(&r.size, m_bytes + m_offset + 4, 4);
        r.bytes = m_bytes + m_offset;
        if (r.size < 8 || r.size % 4 != 0)
            return Fail("record size not a multiple of 4 of at least 8", m_offset);
        if (r.size > m_length - m_offset)
            return Fail("record larger than the bytes that remain", m_offset);
        std::string error;
        if (r.type == emr::HEADER)
            return Fail("a second header", m_offset);
        if (!CheckRecord(r, m_handles, error))
            return Fail(error, m_offset);
        m_offset += r.size;
        if (r.type == emr::END_OF_FILE) {
            m_done = true;
            record = r;
            return true;
        }
        if (MinimumSize(r.type) == 0)
            continue; // unknown to this reader
        if (r.type == emr::GDICOMMENT && r.size >= 16 && r.At<uint32_t>(12) == emr::kEmfPlusComment)
            continue;
        record = r;
        return true;
    }
    return false;
}

std::string CheckEnhMetaFile(const void* bytes, std::size_t size)
{
    EmfReader reader(bytes, size);
    EmfRecord record;
    while (reader.Next(record)) {
    }
    return reader.Error();
}

} // namespace gdi

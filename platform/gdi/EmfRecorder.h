#pragma once
// The recording context of an enhanced metafile: every drawing call, selection and setting
// made on it becomes its record, written into one growing buffer. Objects are recorded when
// they are first selected, take the lowest free slot of the metafile's handle table, and
// free it when they are deleted. Closing writes the end-of-file record and completes the
// header: bounds, frame, length, record and handle counts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EnhMetaFile.h"

namespace gdi {

class EmfRecorder final : public DeviceContext, private ObjectUser {
public:
    // Records for a device with the reference's caps. `frame` is the picture's frame in
    // hundredths of a millimetre (null: the bounds of what is drawn); `description` is
    // written with its two terminators (empty: none); `file` is a native path written when
    // the recording is closed (empty: kept in memory).
    EmfRecorder(const DeviceCaps& reference, const RECT* frame, std::u16string_view description,
                std::string file = {});
    ~EmfRecorder() override;

    // Ends the recording: the metafile, null when it is closed already or its file cannot be
    // written. Nothing more is recorded afterwards.
    std::unique_ptr<EnhMetaFile> Close();
    bool IsClosed() const { return m_closed; }
    // The handle table's size so far: 1 (the metafile's own slot) plus the highest slot used.
    uint16_t HandleCount() const { return m_handleCount; }
    uint32_t RecordCount() const { return m_records; }

protected:
    bool CanDraw() const override { return !m_closed; }
    void OnSelect(HGDIOBJ object, const GdiObject& data) override;
    void OnSaveDC() override;
    void OnRestoreDC(int relative) override;
    void OnSetting(Setting setting, uint32_t value) override;
    void OnMapping(Mapping mapping, int32_t x, int32_t y) override;
    void OnIntersectClip(const RECT& rect) override;
    void OnMoveTo(POINT point) override;
    void OnLineTo(POINT point, const RECT& bounds) override;
    void OnShape(Shape shape, const RECT& box, SIZE corner, const RECT& bounds) override;
    void OnPoly(bool closed, const POINT* points, int count, const RECT& bounds) override;
    void OnText(const TextRun& run) override;
    void OnDib(const DibBlit& blit) override;

private:
    void ObjectDeleted(HGDIOBJ object) override;

    uint8_t* Append(uint32_t type, std::size_t size);
    template <class T>
    void Put(std::size_t offset, const T& value);
    void Write(uint32_t type, std::initializer_list<uint32_t> values);
    void AddBounds(const RECT& bounds);
    uint32_t SlotOf(HGDIOBJ object) const;
    uint32_t TakeSlot(HGDIOBJ object);
    void WriteCreate(uint32_t slot, const GdiObject& data);
    void ForgetObjects();

    std::string m_file;
    std::vector<uint8_t> m_buffer;
    std::size_t m_used = 0;
    uint32_t m_records = 0;
    uint16_t m_handleCount = 1;
    std::vector<HGDIOBJ> m_slots; // by metafile handle index; 0 is the metafile's own
    bool m_hasBounds = false;
    RECT m_bounds{0, 0, -1, -1};
    bool m_hasFrame = false;
    RECT m_frame{};
    bool m_closed = false;
};

// CreateEnhMetaFileA: a recording for the reference context, or for the display without one.
std::unique_ptr<EmfRecorder> CreateEnhMetaFile(const DeviceContext* reference, std::string file, const RECT* frame,
                                               std::u16string_view description);

} // namespace gdi

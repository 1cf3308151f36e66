// Creation of values by type code: one constant table of creators, indexed by code + 1.
#include <algorithm>
#include <array>

#include "fields/values/ErBuffer.h"
#include "fields/values/ErBufferBlob.h"
#include "fields/values/ErBufferBoolean.h"
#include "fields/values/ErBufferChaine.h"
#include "fields/values/ErBufferCharacter.h"
#include "fields/values/ErBufferDateTime.h"
#include "fields/values/ErBufferFixedPoint.h"
#include "fields/values/ErBufferFloating.h"
#include "fields/values/ErBufferGuid.h"
#include "fields/values/ErBufferInteger.h"
#include "fields/values/ErBufferRaw.h"
#include "fields/values/ErBufferStr.h"
#include "fields/values/ErBufferZString.h"

namespace {

using ErBufferCreator = std::unique_ptr<ErBuffer> (*)(int32_t size, bool upperCase);

constexpr size_t kSlots = ErType::Last - ErType::First + 1;

template <class T>
std::unique_ptr<ErBuffer> Make(int32_t size, bool upperCase)
{
    return std::make_unique<T>(size, upperCase);
}

template <class T>
constexpr void Place(std::array<ErBufferCreator, kSlots>& table)
{
    ErBufferCreator& slot = table[static_cast<size_t>(T::kType - ErType::First)];
    if (slot)
        throw "two classes claim one type code"; // stops the constant evaluation
    slot = &Make<T>;
}

// Each class lands in the slot of its own type code; codes without a class stay empty.
template <class... Classes>
constexpr std::array<ErBufferCreator, kSlots> BuildFactory()
{
    std::array<ErBufferCreator, kSlots> table{};
    (Place<Classes>(table), ...);
    return table;
}

// In type-code order; codes without a class here give raw bytes.
constexpr std::array<ErBufferCreator, kSlots> kFactory =
    BuildFactory<ErBufferRaw, ErBufferZString, ErBufferInt32, ErBufferDouble, ErBufferDate, ErBufferTime,
                 ErBufferbdBool, ErBufferStr, ErBufferAutre, ErBufferDec32, ErBufferInt8, ErBufferUInt8, ErBufferInt16,
                 ErBufferUInt16, ErBufferUInt32, ErBufferBool, ErBufferDec64, ErBufferCharacter, ErBufferInt,
                 ErBufferFloat, ErBufferChaine, ErBufferInt64, ErBufferUInt64, ErBufferTimeStamp, ErBufferCurrency,
                 ErBufferGuid, ErBufferBlob, ErBufferBlobText, ErBufferBlobRichText, ErBufferBlobImage,
                 ErBufferBlobSound, ErBufferBlobVideo>();

// Default sizes of codes 0 to 30; every other code, -1 included, takes 256. The zeros of
// codes 26, 27, 29 and 30 are the table's own: such values are created with a size.
constexpr std::array<int16_t, 31> kDefaultSizes = {
    256, 4, 8, 8, 4, 4, 4, 256, 4, 256, 256, 256, 4, 1, 1, 2, 2, 4, 4, 1, 8, 1, 4, 4, 256, 0, 0, 0, 8, 0, 0,
};

} // namespace

int32_t ErBuffer::DefaultSize(int16_t type)
{
    const auto code = static_cast<uint16_t>(type);
    return code < kDefaultSizes.size() ? kDefaultSizes[code] : 256;
}

std::unique_ptr<ErBuffer> ErBuffer::Create(int16_t type, int32_t size, bool upperCase)
{
    if (size < 0)
        size = DefaultSize(type);
    size = std::min(size, kMaxSize);
    ErBufferCreator create = &Make<ErBufferRaw>;
    if (type >= ErType::First && type <= ErType::Last && kFactory[static_cast<size_t>(type - ErType::First)])
        create = kFactory[static_cast<size_t>(type - ErType::First)];
    return create(size, upperCase);
}

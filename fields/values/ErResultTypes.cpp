/*
 * Decides which type, and where needed which size, the result of an operator has, without
 * computing anything. Each function serves one family of left operands and returns a type code,
 * writing the size through an optional pointer. A combination with no result ends in None.
 */
#include "fields/values/ErResultTypes.h"

namespace {

bool IsOperator(int16_t op)
{
    return op == ErOperator::Add || op == ErOperator::Subtract || op == ErOperator::Multiply ||
           op == ErOperator::Divide;
}

bool Is64Bit(int16_t arith) { return arith == ErArith::Signed64 || arith == ErArith::Unsigned64; }

int16_t WithDefaultSize(int16_t type, int32_t* size)
{
    // Callers may pass null when they want only the type; -1 stands for the type's default size.
    if (size)
        *size = -1;
    return type;
}

int16_t WithSize(int16_t type, int32_t n, int32_t* size)
{
    if (size)
        *size = n;
    return type;
}

// An integer result meeting a 64-bit integer operand becomes that operand's type.
int16_t Widened(int16_t type, int16_t ownArith, int16_t otherArith)
{
    // Types other than the ordinary integer pass through unchanged, so a floating result stays
    // floating even beside a 64-bit operand.
    if (type != ErArith::Integer)
        return type;
    // The other operand is asked first, so signed plus unsigned 64-bit gives the unsigned type,
    // and the reverse order the signed one. The arithmetic code is returned directly as the type
    // code.
    if (Is64Bit(otherArith))
        return otherArith;
    if (Is64Bit(ownArith))
        return ownArith;
    return type;
}

} // namespace

int16_t erresult::Integer(int16_t op, int16_t ownArith, const ErBuffer& other, int32_t* size)
{
    if (!IsOperator(op))
        return None(size);
    if (op == ErOperator::Divide)
        return WithDefaultSize(ErType::Double, size);
    // Starts from the other operand's arithmetic type: an integer plus text gives the floating
    // type, since text values report Floating.
    return WithDefaultSize(Widened(other.GetArithType(), ownArith, other.GetArithType()), size);
}

int16_t erresult::Boolean(int16_t op, const ErBuffer& other, int32_t* size)
{
    if (!IsOperator(op))
        return None(size);
    if (op == ErOperator::Divide)
        return WithDefaultSize(ErType::Double, size);
    // Starts from the integer type and not from the other's, so only a 64-bit integer operand
    // changes the result.
    return WithDefaultSize(Widened(ErArith::Integer, ErArith::Integer, other.GetArithType()), size);
}

int16_t erresult::Floating(int16_t op, int32_t* size)
{
    return IsOperator(op) ? WithDefaultSize(ErType::Double, size) : None(size);
}

int16_t erresult::Decimal32(int16_t op, const ErBuffer& other, int32_t* size)
{
    if (!IsOperator(op))
        return None(size);
    // A floating operand, text included, makes the result Double; anything else gives Dec64.
    return WithDefaultSize(other.GetArithType() == ErArith::Floating ? ErType::Double : ErType::Dec64, size);
}

int16_t erresult::Decimal64(int16_t op, int32_t* size)
{
    return IsOperator(op) ? WithDefaultSize(ErType::Dec64, size) : None(size);
}

int16_t erresult::Date(int16_t op, int16_t otherType, int32_t* size)
{
    switch (op) {
    // Adding two dates has no result, while a date plus any other type is a date. Below, date
    // minus date is an Int32, and date minus anything else is a date.
    case ErOperator::Add: return otherType == ErType::Date ? None(size) : WithDefaultSize(ErType::Date, size);
    case ErOperator::Subtract:
        return WithDefaultSize(otherType == ErType::Date ? ErType::Int32 : ErType::Date, size);
    default: return None(size);
    }
}

int16_t erresult::Time(int16_t op, int32_t* size)
{
    if (op == ErOperator::Add || op == ErOperator::Subtract)
        return WithDefaultSize(ErType::Time, size);
    return None(size);
}

int16_t erresult::Text(const ErBuffer& self, int16_t op, const ErBuffer& other, int32_t* size)
{
    if (op != ErOperator::Add)
        return None(size);
    // The extra byte is for the terminator: "abc" and "de" need 6. The lengths come from the
    // current texts, not from the field sizes.
    return WithSize(ErType::ZString, self.GetChaine().GetLength() + other.GetChaine().GetLength() + 1, size);
}

int16_t erresult::RichText(int16_t op, int32_t* size)
{
    return op == ErOperator::Add ? WithSize(ErType::BlobRichText, 8, size) : None(size);
}

int16_t erresult::Raw(const ErBuffer& self, int16_t op, const ErBuffer& other, int32_t* size)
{
    if (op != ErOperator::Add)
        return None(size);
    // Adds the declared sizes, so operands count in full even when their bytes are zero.
    return WithSize(ErType::Raw, self.GetSize() + other.GetSize(), size);
}

int16_t erresult::None(int32_t* size) { return WithDefaultSize(ErType::Undefined, size); }

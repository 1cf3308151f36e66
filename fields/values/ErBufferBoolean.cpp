/*
 * Implements a yes/no value over a number that the base class loads and stores as Rules lays down.
 * Setters reduce their input to 0 or 1 before Store, and comparisons read both sides through
 * GetBool, so false sorts before true. The template bodies are visible only here, which is why the
 * instantiations at the end are required.
 */
#include "fields/values/ErBufferBoolean.h"

#include "fields/values/ErResultTypes.h"
#include "foundation/locale/ELoc.h"

template <class Rules>
void ErBufferBoolean<Rules>::Assign(const ErBuffer& other)
{
    // `this->` is needed because the base class depends on the template parameter; a bare Store
    // would not be looked up there.
    this->Store(other.GetBool() ? 1 : 0);
}

template <class Rules>
void ErBufferBoolean<Rules>::SetChaine(const Chaine& text)
{
    bool value = false;
    // Text that ParseBool does not recognise leaves the stored value as it was; it does not become
    // false.
    if (ELoc::ParseBool(text, value))
        this->Store(value ? 1 : 0);
}

template <class Rules>
void ErBufferBoolean<Rules>::SetInt64(int64_t value)
{
    // Tests the whole number instead of narrowing it: 256 and -5 both store 1.
    this->Store(value != 0 ? 1 : 0);
}

template <class Rules>
void ErBufferBoolean<Rules>::SetMax()
{
    this->Store(1);
}

template <class Rules>
void ErBufferBoolean<Rules>::SetMin()
{
    this->Store(0);
}

template <class Rules>
double ErBufferBoolean<Rules>::GetDouble() const
{
    return static_cast<double>(this->Load());
}

template <class Rules>
bool ErBufferBoolean<Rules>::GetBool() const
{
    return this->Load() != 0;
}

template <class Rules>
Chaine ErBufferBoolean<Rules>::GetChaine() const
{
    return ELoc::GetYesNoText(GetBool());
}

template <class Rules>
int64_t ErBufferBoolean<Rules>::GetInt64() const
{
    // Gives the loaded number itself, while GetBool reduces it to true or false.
    return static_cast<int64_t>(this->Load());
}

template <class Rules>
bool ErBufferBoolean<Rules>::IsEqual(const ErBuffer& other) const
{
    return GetBool() == other.GetBool();
}

template <class Rules>
bool ErBufferBoolean<Rules>::IsLessOrEqual(const ErBuffer& other) const
{
    return GetBool() <= other.GetBool();
}

template <class Rules>
bool ErBufferBoolean<Rules>::IsGreaterOrEqual(const ErBuffer& other) const
{
    return GetBool() >= other.GetBool();
}

template <class Rules>
bool ErBufferBoolean<Rules>::IsNotEqual(const ErBuffer& other) const
{
    // Compares directly, with the same outcome as the base's negation.
    return GetBool() != other.GetBool();
}

template <class Rules>
bool ErBufferBoolean<Rules>::IsLess(const ErBuffer& other) const
{
    return GetBool() < other.GetBool();
}

template <class Rules>
bool ErBufferBoolean<Rules>::IsGreater(const ErBuffer& other) const
{
    return GetBool() > other.GetBool();
}

template <class Rules>
bool ErBufferBoolean<Rules>::IsEmpty() const
{
    // False and empty are the same state here.
    return this->Load() == 0;
}

template <class Rules>
int16_t ErBufferBoolean<Rules>::GetResultType(int16_t op, const ErBuffer& other, int32_t* size) const
{
    return erresult::Boolean(op, other, size);
}

// Another Rules type needs its own line here, or its users will not link.
template class ErBufferBoolean<ErBoolRules>;
template class ErBufferBoolean<ErbdBoolRules>;

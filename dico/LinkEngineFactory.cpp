#include "dico/LinkEngineFactory.h"

ILinkEngine* LinkEngineFactorySimple::CreateLinkEngine(DDico* /*dictionary*/)
{
    return nullptr;
}

#include "model/objects/ObjBase.h"

void ObjBase::CollectFields(EWordCounter&) const {}

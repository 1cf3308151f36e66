#pragma once
// How the report engine reaches a field object's data through the dictionary's links:
// filled when the engine binds the model, never stored in the model file.
#include "dico/LinkDescriptor.h"

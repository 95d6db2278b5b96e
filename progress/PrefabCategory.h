#pragma once
// Authored beside the global record and held by the data manager; nothing reads it.
#include "platform/content/Record.h"

namespace gyre {

class PrefabCategory : public platform::Record {};

}  // namespace gyre

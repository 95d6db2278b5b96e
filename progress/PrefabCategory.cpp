/*
 * Registers PrefabCategory as a record type, under that name, during static initialisation.
 */
#include "progress/PrefabCategory.h"

namespace gyre {
namespace {
const platform::RecordType<PrefabCategory> registered("PrefabCategory");
}
}  // namespace gyre

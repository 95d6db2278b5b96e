#include "app/BuildInfo.h"

namespace gyre {

const char* Version() { return "0.1.0"; }

}  // namespace gyre

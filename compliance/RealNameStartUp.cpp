/*
 * Asks for the real-name controller when the scene starts, which creates it on demand; without
 * one, nothing is timed.
 */
#include "compliance/RealNameStartUp.h"

#include "compliance/UIRealName.h"
#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<RealNameStartUp>("RealNameStartUp");
}  // namespace

void RealNameStartUp::Start() {
    if (UIRealName* realName = UIRealName::Instance()) realName->StartTimer();
}

}  // namespace gyre

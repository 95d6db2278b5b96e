/*
 * Registers the component by name and exposes its animator reference as a reflected field.
 */
#include "effects/FXCharacter.h"

#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<FXCharacter>("FXCharacter");
}

void FXCharacter::Reflect(platform::FieldVisitor& v) { v.Field("animator", animator); }

}  // namespace gyre

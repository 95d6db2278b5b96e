/*
 * Registers the test components and the record under their JSON type names, with Target's two
 * methods callable by name.
 */
#include "Probe.h"

namespace gyre::testing {
namespace {

const auto registeredProbe = platform::ComponentType<Probe>("Probe");
const auto registeredTarget = platform::ComponentType<Target>("Target").Method("Hit", &Target::Hit).Method("Add", &Target::Add);
const platform::RecordType<ProbeRecord> registeredRecord("ProbeRecord");

}  // namespace
}  // namespace gyre::testing

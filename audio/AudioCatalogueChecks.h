#pragma once
// What the game expects of its sound catalogue, for the content validator and the tests: every
// record playable and listed once under a unique name, numbered by its place, and every name
// the game asks for present.
#include <string>
#include <vector>

#include "audio/AudioDataCategory.h"

namespace gyre {

class AudioCatalogueChecks {
public:
    // Names code plays by ("UI Kill Marker", "UI Damage Marker").
    static const std::vector<std::string>& RequiredNames();

    // One line per fault; empty when the catalogue is sound. `recordNames` are the asset names of
    // every AudioData record of the content, each of which must be listed; `wanted` are further
    // names other content plays by.
    static std::vector<std::string> Check(const AudioDataCategory& category, const std::vector<std::string>& recordNames,
                                          const std::vector<std::string>& wanted = {});
};

}  // namespace gyre

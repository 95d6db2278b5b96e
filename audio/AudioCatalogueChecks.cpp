/*
 * Examines a catalogue in one pass and returns what it finds as lines of text, without stopping at
 * the first. The pass gathers two sets that must not be confused: listed holds asset names, which
 * are then compared with recordNames, and names holds the records' own names, which must cover
 * RequiredNames and wanted.
 */
#include "audio/AudioCatalogueChecks.h"

#include <algorithm>
#include <set>


namespace gyre {

const std::vector<std::string>& AudioCatalogueChecks::RequiredNames() {
    static const std::vector<std::string> names{"UI Kill Marker", "UI Damage Marker"};
    return names;
}

std::vector<std::string> AudioCatalogueChecks::Check(const AudioDataCategory& category,
                                                     const std::vector<std::string>& recordNames,
                                                     const std::vector<std::string>& wanted) {
    std::vector<std::string> faults;
    std::set<std::string> names;
    std::set<std::string> listed;
    for (std::size_t i = 0; i < category.audioDataList.size(); ++i) {
        const auto& ref = category.audioDataList[i];
        const AudioData* data = ref.get();
        const std::string at = "audioDataList " + std::to_string(i) + " (\"" + ref.name + "\")";
        if (!data) {
            faults.push_back(at + ": not a sound record");
            // Skipping here keeps the asset name out of listed, so if recordNames has it, it is
            // reported again below.
            continue;
        }
        if (!listed.insert(ref.name).second) faults.push_back(at + ": listed twice");
        // The id must equal the index: a record at place 2 with id 3 is reported.
        if (data->id != static_cast<int>(i)) {
            faults.push_back(at + ": id " + std::to_string(data->id) + " is not its place " + std::to_string(i));
        }
        if (data->name.empty()) faults.push_back(at + ": has no name");
        if (!data->name.empty() && !names.insert(data->name).second) {
            faults.push_back(at + ": the name \"" + data->name + "\" is taken by an earlier record");
        }
        if (data->clips.empty()) faults.push_back(at + ": has no clips");
        // AudioData::Pitch draws as low as pitch minus pitchVariant: 1 with 0.2 reaches 0.8 and
        // passes, 1 with 1 reaches 0 and is reported.
        if (data->pitch <= data->pitchVariant) faults.push_back(at + ": its pitch can reach 0 or below");
    }
    for (const std::string& record : recordNames) {
        if (!listed.contains(record)) faults.push_back("the sound record \"" + record + "\" is not in the catalogue");
    }
    std::vector<std::string> asked = RequiredNames();
    asked.insert(asked.end(), wanted.begin(), wanted.end());
    for (const std::string& name : asked) {
        if (!name.empty() && !names.contains(name)) faults.push_back("no sound named \"" + name + "\"");
    }
    return faults;
}

}  // namespace gyre

#pragma once
// The catalogue of sound records: by number (their place in the list) and by name. The content
// format has no maps, so the by-name table is derived from the list the first time it is asked.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioData.h"
#include "platform/content/Record.h"

namespace gyre {

class AudioDataCategory : public platform::Record {
public:
    std::vector<platform::RecordRef<AudioData>> audioDataList;

    // The record of that name, or nullptr. Of two records sharing a name the first listed wins.
    const AudioData* operator[](std::string_view name) const;
    // The record at that place of the list, or nullptr outside it.
    const AudioData* operator[](int index) const;

    const std::map<std::string, const AudioData*, std::less<>>& audioDataDictionary() const;
    bool isAudioClipsLoaded() const { return isAudioClipsLoaded_; }
    // Decodes every clip of every record, in list order, once.
    void Load() const;

    void Reflect(platform::FieldVisitor& v) override;

private:
    mutable std::map<std::string, const AudioData*, std::less<>> dictionary_;
    mutable bool dictionaryBuilt_ = false;
    mutable bool isAudioClipsLoaded_ = false;
};

}  // namespace gyre

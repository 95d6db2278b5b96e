/*
 * Serves one list of records by place and by name, and loads their clips. Name lookups use a table
 * built from the list on first use, while number lookups read the list itself. Building and
 * loading each run once behind a flag, so both miss records added afterwards.
 */
#include "audio/AudioDataCategory.h"


namespace gyre {
namespace {
const platform::RecordType<AudioDataCategory> registered("AudioDataCategory");
}

const std::map<std::string, const AudioData*, std::less<>>& AudioDataCategory::audioDataDictionary() const {
    if (!dictionaryBuilt_) {
        for (const auto& ref : audioDataList) {
            // An empty reference gets no name entry but still takes up a number.
            if (const AudioData* data = ref.get()) dictionary_.try_emplace(data->name, data);
        }
        dictionaryBuilt_ = true;
    }
    return dictionary_;
}

const AudioData* AudioDataCategory::operator[](std::string_view name) const {
    const auto& dictionary = audioDataDictionary();
    const auto it = dictionary.find(name);
    return it == dictionary.end() ? nullptr : it->second;
}

const AudioData* AudioDataCategory::operator[](int index) const {
    if (index < 0 || index >= static_cast<int>(audioDataList.size())) return nullptr;
    return audioDataList[static_cast<std::size_t>(index)].get();
}

void AudioDataCategory::Load() const {
    if (isAudioClipsLoaded_) return;
    for (const auto& ref : audioDataList) {
        if (const AudioData* data = ref.get()) data->LoadClips();
    }
    isAudioClipsLoaded_ = true;
}

void AudioDataCategory::Reflect(platform::FieldVisitor& v) { v.Field("audioDataList", audioDataList); }

}  // namespace gyre

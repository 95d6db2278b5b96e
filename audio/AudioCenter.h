#pragma once
// Every sound of the game plays through here: a record (or its name) and a place go in, a pooled
// unit plays it into one of five mixer groups and comes back to the pool when it is done. Made
// from the "SYS Audio Center" template on first use and kept across scenes.
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioDataCategory.h"
#include "audio/AudioUnit.h"
#include "audio/FifoQueue.h"
#include "audio/PlayQueueInfo.h"
#include "platform/audio/AudioMixer.h"
#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"

namespace gyre {

class AudioCenter : public platform::Component {
public:
    static constexpr const char* kTemplate = "SYS Audio Center";
    // The exposed volumes of the mixer (content/settings/mixer.json).
    static constexpr const char* kMusicVolume = "Music Volume";
    static constexpr const char* kOverlayMusicVolume = "Overlay Music Volume";
    static constexpr const char* kSoundFxVolume = "Sound FX Volume";
    static constexpr const char* kUiVolume = "UI Volume";
    static constexpr const char* kEnvVolume = "Env Volume";
    // Copies of one clip, and sounds in all, mixed at once in the sound-effect and ambience
    // groups; the quieter ones play on unheard (a volley of shots sounds as its nearest few). UI
    // and music have no limit.
    static constexpr int kVoicesPerClip = 8;
    static constexpr int kVoicesPerGroup = 32;

    platform::RecordRef<AudioDataCategory> audioDataCategory;
    bool enableRecycle = true;
    platform::Ref<platform::SceneObject> playingArea;
    platform::Ref<platform::SceneObject> idleArea;
    platform::AudioMixer* audioMixer = nullptr;  // the world's mixer, taken at creation
    // Output groups of the mixer, by name.
    std::string soundFxMixerGroup;
    std::string uiMixerGroup;
    std::string bgmMixerGroup;
    std::string overlayBgmMixerGroup;
    std::string envMixerGroup;
    float musicVolume = 1;
    float sfxVolume = 1;
    float envVolume = 1;
    platform::TemplateRef audioUnitPrefab;
    std::vector<platform::Ref<AudioUnit>> audioUnits;  // every unit made, in creation order
    FifoQueue<platform::Ref<AudioUnit>> idleAudioUnits;
    float playQueueGap = 0.1f;
    int playQueueMaxLength = 8;
    FifoQueue<PlayQueueInfo> playQueue;
    float playQueueTimer = 0;
    int audioID = 0;

    // The centre, made from its template in the current world on first use; nullptr (and an
    // error in the log) when it cannot be made.
    static AudioCenter* Instance();

    // Decibels of a volume 0…1: -70 (silent) at 0, 0 at 1, straight between; clamped.
    static float Decibels(float volume);
    float MusicVolume() const { return musicVolume; }
    void MusicVolume(float value);  // "Music Volume" and "Overlay Music Volume"
    float SfxVolume() const { return sfxVolume; }
    void SfxVolume(float value);  // "Sound FX Volume" and "UI Volume"
    float EnvVolume() const { return envVolume; }
    void EnvVolume(float value);  // "Env Volume"

    // Plays the record at a world position; none for no record.
    AudioUnit* Play(platform::Vec3 position, const AudioData* audioData, float volume);
    AudioUnit* Play(const AudioData* audioData) { return Play(platform::Vec3{0, 0, 0}, audioData, 1); }
    AudioUnit* Play(const AudioData* audioData, float volume) { return Play(platform::Vec3{0, 0, 0}, audioData, volume); }
    // By catalogue name, at the origin; none when the catalogue has no such name.
    AudioUnit* Play(std::string_view name);
    // Paced plays: one per playQueueGap; a request finding more than playQueueMaxLength waiting
    // is dropped. Only x and y of the position are kept.
    void PlayQueued(platform::Vec3 position, const AudioData* audioData, float volume);
    void PlayQueued(platform::Vec2 position, std::string_view name, float volume);

    AudioUnit* GetAudioUnit(int id) const;
    int NextAudioID() { return ++audioID; }
    // The oldest idle unit, or a new one when recycling is off or none is idle.
    AudioUnit* GetIdleAudioUnit();
    // The mixer group a record's output maps to; empty for an unknown value.
    const std::string* GroupFor(MixerGroup group) const;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class AudioUnit;
    void Recycle(AudioUnit& unit);
    platform::Transform* Area(const platform::Ref<platform::SceneObject>& area);
};

}  // namespace gyre

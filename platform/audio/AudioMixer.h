#pragma once
// Our mixer: voices that play clips at a pitch with left and right gains, routed to a tree of
// output groups whose volumes are decibels, some of them exposed as named parameters.
//
// The game thread starts, changes and stops voices; one mixing thread at a time (the output
// device's, or the frame loop's when there is no device) renders them. Commands cross through a
// lock-free ring and continuous values through atomics, so rendering never locks or allocates.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerSettings.h"
#include "platform/audio/SpscRing.h"

namespace platform {

// A playing voice; the default one is no voice. Stale after the voice has ended.
struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
};

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    int group = 0;
    std::int64_t startFrame = 0;   // where in the clip it begins
    std::int64_t delayFrames = 0;  // output frames of silence before it begins
    bool loop = false;
    bool paused = false;
    float pitch = 1;
    float left = 1;
    float right = 1;
};

struct VoiceStatus {
    bool active = false;  // started and not yet ended or stopped (paused voices are active)
    bool paused = false;
    double position = 0;            // frame of the clip it is at
    std::int64_t playedFrames = 0;  // frames it has sounded (after its delay, while not paused)
};

class AudioMixer {
public:
    static constexpr int kRate = AudioClip::kRate;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 1024;
    // The audio centre's zero: at or below this a group is silent.
    static constexpr float kSilentDecibels = -70;
    static constexpr float kMaxPitch = 16;

    static float DecibelsToGain(float decibels);

    explicit AudioMixer(AudioMixerSettings settings = AudioMixerSettings::Default());
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Groups: index 0 is the root; the tree is fixed once made.
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    const std::string& GroupName(int group) const { return groups_.at(static_cast<std::size_t>(group)).name; }
    int GroupParent(int group) const { return groups_.at(static_cast<std::size_t>(group)).parent; }
    // -1 when no group has that name.
    int FindGroup(std::string_view name) const;
    float GroupVolume(int group) const;
    void GroupVolume(int group, float decibels);

    // Exposed parameters, in decibels; false when no parameter has that name.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // Voices (game thread). Play gives no voice when all kMaxVoices play.
    VoiceId Play(const VoiceStart& start);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice, bool paused);
    void Seek(VoiceId voice, std::int64_t frame);
    void Gains(VoiceId voice, float left, float right);
    void Pitch(VoiceId voice, float pitch);
    void Loop(VoiceId voice, bool loop);
    void Group(VoiceId voice, int group);
    VoiceStatus Status(VoiceId voice) const;
    // Voices started and not yet given back by the mixing side.
    int VoicesInUse() const { return static_cast<int>(inUse_.size()); }
    // Takes back the voices the mixing side has finished and sends held-back commands.
    void Reclaim();

    // Mixes `frames` stereo frames into `interleaved` (overwritten). One thread at a time.
    // Voices that sound alike (one clip, at one place in it, one group, pitches within
    // kSharedPitch of each other) are mixed once at their summed gains: a burst of the same shot
    // costs one voice. Each keeps its own id, gains, stop and status. A set keeps the voice that
    // carries it (its lowest pitch; of exact equals, the lowest slot) while that one sounds, so
    // its level does not glide up again from one voice's gain when other voices come and go.
    void Render(float* interleaved, int frames);
    static constexpr float kSharedPitch = 0.01f;  // relative
    // A voice whose gains, after its groups' levels, stay below this (-100 dB, under the last bit
    // of 16-bit sound) is not mixed but only moved on through its clip: it keeps its place, its
    // played time and its end, and is mixed again once its gains or its groups come back up.
    static constexpr float kInaudibleGain = 1e-5f;
    // At most `limit` voices of one clip are mixed at once in `group` (0 or less: no limit). The
    // loudest are mixed; the others turn virtual: they are moved on through their clips as
    // inaudible ones are, keep their ids, time and status, and are mixed again once they are
    // louder than one that is. A voice that turns virtual glides out over one block.
    void VoiceLimit(int group, int limit);
    int VoiceLimit(int group) const;
    // At most `limit` voices of any clips are mixed at once in `group` (0 or less: no limit), the
    // loudest; the others turn virtual as above.
    void GroupVoiceLimit(int group, int limit);
    int GroupVoiceLimit(int group) const;
    // Voices mixed in the last block, shared ones counted once, inaudible and virtual ones not at all.
    int MixedVoices() const { return mixed_.load(std::memory_order_relaxed); }
    // Renders `seconds` of sound in device-sized blocks; allocates the buffer (tests and tools).
    std::vector<float> RenderToBuffer(double seconds);

    // An output device renders this mixer; the frame loop must not.
    bool DeviceAttached() const { return deviceAttached_.load(std::memory_order_acquire); }
    void DeviceAttached(bool attached) { deviceAttached_.store(attached, std::memory_order_release); }

private:
    struct Slot;
    struct Command {
        enum Kind : std::uint8_t { Start, Stop, Pause, Resume, Seek };
        Kind kind = Start;
        bool paused = false;
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        const AudioClip* clip = nullptr;
        std::int64_t frame = 0;
        std::int64_t delay = 0;
    };
    struct GroupInfo {
        std::string name;
        int parent;
        std::string exposed;
    };

    Slot* Live(VoiceId voice) const;
    void Send(const Command& command);
    void FlushBacklog();
    void Apply(const Command& command);
    // Mixes one voice into `out`; false once a voice that does not loop has run out.
    bool MixVoice(Slot& slot, float* out, int frames, float targetLeft, float targetRight);
    // Moves an inaudible voice on by `frames` as mixing it would; false once it has run out.
    bool SkipVoice(Slot& slot, int frames, float targetLeft, float targetRight);
    // Finds the voices that sound alike and lets the first of each set carry the others.
    void ShareVoices();
    // Marks the voices over their group's limits as virtual for this block.
    void LimitVoices(int frames);

    std::vector<GroupInfo> groups_;
    std::unique_ptr<std::atomic<float>[]> groupDecibels_;
    std::unique_ptr<std::atomic<int>[]> groupLimits_;      // per clip
    std::unique_ptr<std::atomic<int>[]> groupTotalLimits_;  // all clips
    std::unique_ptr<Slot[]> slots_;
    SpscRing<Command, 4096> commands_;
    std::atomic<bool> deviceAttached_{false};

    // Game thread only.
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> inUse_;
    std::vector<Command> backlog_;  // commands that found the ring full
    std::size_t backlogHead_ = 0;

    // Mixing thread only.
    // What voices are sorted by, read once a block into one packed array: the game thread may
    // change a voice while the sort runs, and the slots themselves are too wide to sort cheaply.
    // The slot index last makes every order total, so a block's order is the next one's start.
    struct AlikeKey {
        const AudioClip* clip;
        double cursor;
        std::int64_t delay;
        int group;
        float pitch;
        std::uint32_t index;
        bool loop;
        bool idle;  // stopping or paused: shares with nothing
        bool operator<(const AlikeKey& o) const;
    };
    struct RankKey {
        int group;
        const AudioClip* clip;
        float loudness;
        std::uint32_t index;
        bool operator<(const RankKey& o) const;
    };
    std::vector<std::uint32_t> active_;
    std::vector<AlikeKey> alike_;  // active voices sorted by what makes them sound alike
    std::vector<AlikeKey> alikeFresh_;
    std::vector<AlikeKey> alikeMerged_;
    std::vector<std::uint32_t> alikeOrder_;  // the last block's order of alike_
    std::vector<RankKey> ranked_;  // voices under a limit, by group, clip and loudness
    std::vector<RankKey> rankedFresh_;
    std::vector<RankKey> rankedMerged_;
    std::vector<std::uint32_t> rankedOrder_;  // the last block's order of ranked_
    std::vector<RankKey> loudest_;  // one group's voices left by the clip limits
    std::uint32_t block_ = 0;       // counts blocks, to mark what a block has seen
    std::vector<float> chainGain_;
    std::vector<int> clipLimit_;   // this block's limits, read once
    std::vector<int> totalLimit_;
    std::atomic<int> mixed_{0};
};

}  // namespace platform

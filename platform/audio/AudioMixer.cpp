#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>

#include "platform/log/Log.h"

namespace platform {

// On a line of its own: the game thread's reads of a voice (its id, state and status) then
// touch one line, and the two threads' writes to neighbouring voices do not share one.
struct alignas(64) AudioMixer::Slot {
    // Written by the game thread, read by the mixing thread.
    std::atomic<float> left{1};
    std::atomic<float> right{1};
    std::atomic<float> pitch{1};
    std::atomic<int> group{0};
    std::atomic<bool> loop{false};
    // Written by the mixing thread, read by the game thread.
    std::atomic<double> position{0};
    std::atomic<std::int64_t> played{0};
    std::atomic<std::uint32_t> ended{0};  // generation of the last voice the mixing side let go

    // Game thread only.
    std::uint32_t generation = 0;
    bool stopped = false;
    bool paused = false;
    std::shared_ptr<const AudioClip> clip;  // kept until the mixing side has let go of it

    // Mixing thread only.
    const AudioClip* mixing = nullptr;
    std::uint32_t mixingGeneration = 0;
    double cursor = 0;
    std::int64_t delay = 0;
    std::int64_t sounded = 0;
    bool mixPaused = false;
    bool stopNow = false;
    bool fresh = true;
    float appliedLeft = 0;
    float appliedRight = 0;
    // This block: the voice whose mix carries this one (-1: mixed on its own), the summed gains
    // a carrier mixes at, and whether it still sounds after the block.
    std::int64_t carrier = -1;
    float sharedLeft = 0;
    float sharedRight = 0;
    bool live = true;
    // Blocks it was last sorted in, ranked under a limit in, and taken from the last block's
    // ranking in (marks that need no clearing).
    std::uint32_t sortedIn = 0;
    std::uint32_t rankedIn = 0;
    std::uint32_t keptIn = 0;
    // This block: over its group's limits, and the group it is ranked in.
    bool virtualNow = false;
    int mixGroup = 0;
};

namespace {

// The pointers of clips are only compared for an order, so through std::less.
bool ClipBefore(const AudioClip* a, const AudioClip* b) { return std::less<const AudioClip*>{}(a, b); }

// Sorts `kept`, the last block's order with this block's values (nearly sorted: few voices
// change places between blocks), then merges in `fresh`, the voices new to it. Insertion sorts
// the kept ones while that stays cheap, and hands a shuffled order to std::sort.
template <class Key>
void SortFromLast(std::vector<Key>& kept, std::vector<Key>& fresh, std::vector<Key>& merged) {
    std::size_t moves = 0;
    const std::size_t budget = 2 * kept.size() + 16;
    for (std::size_t i = 1; i < kept.size(); ++i) {
        if (!(kept[i] < kept[i - 1])) continue;
        const Key moving = kept[i];
        std::size_t j = i;
        for (; j > 0 && moving < kept[j - 1]; --j) kept[j] = kept[j - 1];
        kept[j] = moving;
        moves += i - j;
        if (moves > budget) {
            std::sort(kept.begin(), kept.end());
            break;
        }
    }
    if (fresh.empty()) return;
    std::sort(fresh.begin(), fresh.end());
    merged.resize(kept.size() + fresh.size());
    std::merge(kept.begin(), kept.end(), fresh.begin(), fresh.end(), merged.begin());
    kept.swap(merged);
}

}  // namespace

bool AudioMixer::AlikeKey::operator<(const AlikeKey& o) const {
    if (clip != o.clip) return ClipBefore(clip, o.clip);
    return std::tie(cursor, delay, group, loop, pitch, index) < std::tie(o.cursor, o.delay, o.group, o.loop, o.pitch, o.index);
}

// By group, clip and loudness, the loudest first.
bool AudioMixer::RankKey::operator<(const RankKey& o) const {
    if (group != o.group) return group < o.group;
    if (clip != o.clip) return ClipBefore(clip, o.clip);
    if (loudness > o.loudness) return true;
    if (o.loudness > loudness) return false;
    return index < o.index;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

AudioMixer::AudioMixer(AudioMixerSettings settings)
    : groupDecibels_(std::make_unique<std::atomic<float>[]>(std::max<std::size_t>(settings.groups.size(), 1))),
      groupLimits_(std::make_unique<std::atomic<int>[]>(std::max<std::size_t>(settings.groups.size(), 1))),
      groupTotalLimits_(std::make_unique<std::atomic<int>[]>(std::max<std::size_t>(settings.groups.size(), 1))),
      slots_(std::make_unique<Slot[]>(kMaxVoices)) {
    if (settings.groups.empty()) settings = AudioMixerSettings::Default();
    for (std::size_t i = 0; i < settings.groups.size(); ++i) {
        const auto& group = settings.groups[i];
        groups_.push_back(GroupInfo{group.name, group.parent, group.exposed});
        groupDecibels_[i].store(group.volume, std::memory_order_relaxed);
        groupLimits_[i].store(0, std::memory_order_relaxed);
        groupTotalLimits_[i].store(0, std::memory_order_relaxed);
    }
    chainGain_.assign(groups_.size(), 1.0f);
    clipLimit_.assign(groups_.size(), 0);
    totalLimit_.assign(groups_.size(), 0);
    free_.reserve(kMaxVoices);
    for (std::uint32_t i = kMaxVoices; i-- > 0;) free_.push_back(i);
    inUse_.reserve(kMaxVoices);
    active_.reserve(kMaxVoices);
    for (auto* keys : {&alike_, &alikeFresh_, &alikeMerged_}) keys->reserve(kMaxVoices);
    for (auto* keys : {&ranked_, &rankedFresh_, &rankedMerged_, &loudest_}) keys->reserve(kMaxVoices);
    alikeOrder_.reserve(kMaxVoices);
    rankedOrder_.reserve(kMaxVoices);
    backlog_.reserve(256);
}

AudioMixer::~AudioMixer() = default;

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

float AudioMixer::GroupVolume(int group) const {
    if (group < 0 || group >= GroupCount()) return kSilentDecibels;
    return groupDecibels_[static_cast<std::size_t>(group)].load(std::memory_order_relaxed);
}

void AudioMixer::GroupVolume(int group, float decibels) {
    if (group < 0 || group >= GroupCount() || std::isnan(decibels)) return;
    groupDecibels_[static_cast<std::size_t>(group)].store(decibels, std::memory_order_relaxed);
}

void AudioMixer::VoiceLimit(int group, int limit) {
    if (group < 0 || group >= GroupCount()) return;
    groupLimits_[static_cast<std::size_t>(group)].store(std::max(limit, 0), std::memory_order_relaxed);
}

int AudioMixer::VoiceLimit(int group) const {
    if (group < 0 || group >= GroupCount()) return 0;
    return groupLimits_[static_cast<std::size_t>(group)].load(std::memory_order_relaxed);
}

void AudioMixer::GroupVoiceLimit(int group, int limit) {
    if (group < 0 || group >= GroupCount()) return;
    groupTotalLimits_[static_cast<std::size_t>(group)].store(std::max(limit, 0), std::memory_order_relaxed);
}

int AudioMixer::GroupVoiceLimit(int group) const {
    if (group < 0 || group >= GroupCount()) return 0;
    return groupTotalLimits_[static_cast<std::size_t>(group)].load(std::memory_order_relaxed);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (!groups_[i].exposed.empty() && groups_[i].exposed == name) {
            GroupVolume(static_cast<int>(i), decibels);
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (!groups_[i].exposed.empty() && groups_[i].exposed == name) {
            decibels = GroupVolume(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// ---- game thread ----

AudioMixer::Slot* AudioMixer::Live(VoiceId voice) const {
    if (!voice.valid() || voice.index >= kMaxVoices) return nullptr;
    Slot& slot = slots_[voice.index];
    if (slot.generation != voice.generation || slot.stopped) return nullptr;
    if (slot.ended.load(std::memory_order_acquire) == voice.generation) return nullptr;
    return &slot;
}

VoiceId AudioMixer::Play(const VoiceStart& start) {
    Reclaim();
    if (!start.clip) return {};
    if (free_.empty()) {
        Log::Warning("audio: every one of " + std::to_string(kMaxVoices) + " voices plays; \"" + start.clip->name() +
                     "\" stays silent");
        return {};
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    inUse_.push_back(index);
    Slot& slot = slots_[index];
    slot.generation += 1;
    if (slot.generation == 0) slot.generation = 1;
    slot.stopped = false;
    slot.paused = start.paused;
    slot.clip = start.clip;
    slot.left.store(start.left, std::memory_order_relaxed);
    slot.right.store(start.right, std::memory_order_relaxed);
    slot.pitch.store(std::clamp(start.pitch, 0.0f, kMaxPitch), std::memory_order_relaxed);
    slot.group.store(start.group >= 0 && start.group < GroupCount() ? start.group : 0, std::memory_order_relaxed);
    slot.loop.store(start.loop, std::memory_order_relaxed);
    const std::int64_t frames = start.clip->samples();
    const std::int64_t first = frames > 0 ? std::clamp<std::int64_t>(start.startFrame, 0, frames - 1) : 0;
    slot.position.store(static_cast<double>(first), std::memory_order_relaxed);
    slot.played.store(0, std::memory_order_relaxed);
    Command command;
    command.kind = Command::Start;
    command.paused = start.paused;
    command.index = index;
    command.generation = slot.generation;
    command.clip = start.clip.get();
    command.frame = first;
    command.delay = std::max<std::int64_t>(start.delayFrames, 0);
    Send(command);
    return VoiceId{index, slot.generation};
}

void AudioMixer::Stop(VoiceId voice) {
    Slot* slot = Live(voice);
    if (!slot) return;
    slot->stopped = true;
    Command command;
    command.kind = Command::Stop;
    command.index = voice.index;
    command.generation = voice.generation;
    Send(command);
}

void AudioMixer::Pause(VoiceId voice, bool paused) {
    Slot* slot = Live(voice);
    if (!slot || slot->paused == paused) return;
    slot->paused = paused;
    Command command;
    command.kind = paused ? Command::Pause : Command::Resume;
    command.index = voice.index;
    command.generation = voice.generation;
    Send(command);
}

void AudioMixer::Seek(VoiceId voice, std::int64_t frame) {
    Slot* slot = Live(voice);
    if (!slot) return;
    const std::int64_t frames = slot->clip->samples();
    frame = frames > 0 ? std::clamp<std::int64_t>(frame, 0, frames - 1) : 0;
    slot->position.store(static_cast<double>(frame), std::memory_order_relaxed);
    Command command;
    command.kind = Command::Seek;
    command.index = voice.index;
    command.generation = voice.generation;
    command.frame = frame;
    Send(command);
}

void AudioMixer::Gains(VoiceId voice, float left, float right) {
    if (Slot* slot = Live(voice)) {
        slot->left.store(left, std::memory_order_relaxed);
        slot->right.store(right, std::memory_order_relaxed);
    }
}

void AudioMixer::Pitch(VoiceId voice, float pitch) {
    if (Slot* slot = Live(voice)) slot->pitch.store(std::clamp(pitch, 0.0f, kMaxPitch), std::memory_order_relaxed);
}

void AudioMixer::Loop(VoiceId voice, bool loop) {
    if (Slot* slot = Live(voice)) slot->loop.store(loop, std::memory_order_relaxed);
}

void AudioMixer::Group(VoiceId voice, int group) {
    if (group < 0 || group >= GroupCount()) return;
    if (Slot* slot = Live(voice)) slot->group.store(group, std::memory_order_relaxed);
}

VoiceStatus AudioMixer::Status(VoiceId voice) const {
    const Slot* slot = Live(voice);
    if (!slot) return {};
    return VoiceStatus{true, slot->paused, slot->position.load(std::memory_order_relaxed),
                       slot->played.load(std::memory_order_relaxed)};
}

void AudioMixer::Reclaim() {
    FlushBacklog();
    for (std::size_t i = 0; i < inUse_.size();) {
        Slot& slot = slots_[inUse_[i]];
        if (slot.ended.load(std::memory_order_acquire) == slot.generation) {
            slot.clip.reset();
            free_.push_back(inUse_[i]);
            inUse_[i] = inUse_.back();
            inUse_.pop_back();
        } else {
            ++i;
        }
    }
}

void AudioMixer::Send(const Command& command) {
    FlushBacklog();
    if (backlogHead_ == backlog_.size() && commands_.TryPush(command)) return;
    backlog_.push_back(command);
}

void AudioMixer::FlushBacklog() {
    while (backlogHead_ < backlog_.size() && commands_.TryPush(backlog_[backlogHead_])) ++backlogHead_;
    if (backlogHead_ == backlog_.size()) {
        backlog_.clear();
        backlogHead_ = 0;
    }
}

// ---- mixing thread ----

void AudioMixer::Apply(const Command& command) {
    Slot& slot = slots_[command.index];
    if (command.kind == Command::Start) {
        slot.mixing = command.clip;
        slot.mixingGeneration = command.generation;
        slot.cursor = static_cast<double>(command.frame);
        slot.delay = command.delay;
        slot.sounded = 0;
        slot.mixPaused = command.paused;
        slot.stopNow = false;
        slot.fresh = true;
        active_.push_back(command.index);
        return;
    }
    if (slot.mixing == nullptr || slot.mixingGeneration != command.generation) return;  // it has already ended
    switch (command.kind) {
        case Command::Stop: slot.stopNow = true; break;
        case Command::Pause: slot.mixPaused = true; break;
        case Command::Resume: slot.mixPaused = false; break;
        case Command::Seek: slot.cursor = static_cast<double>(command.frame); break;
        case Command::Start: break;
    }
}

namespace {

// Adds `frames` samples at gains gliding from `left` and `right` by `dLeft` and `dRight` a frame.
// Two stereo frames at a time in four lanes, each lane the very sums of the one-frame loop (the
// frame numbers are whole floats, exact as counted), so the result is the same to the bit.
using Lanes = float __attribute__((vector_size(16)));

Lanes Load(const float* at) {
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

void Store(float* at, Lanes lanes) { std::memcpy(at, &lanes, sizeof lanes); }

// Adds `frames` of `in` (one channel, or two interleaved) to the stereo `out` under a gain ramp,
// two frames at a time in four lanes; the same sums per sample as the plain loop of the tail.
template <bool kStereo>
void Copy(const float* __restrict in, float* __restrict out, int frames, float left, float dLeft, float right,
          float dRight) {
    const Lanes base{left, right, left, right};
    const Lanes slope{dLeft, dRight, dLeft, dRight};
    Lanes k{0, 0, 1, 1};
    const Lanes two{2, 2, 2, 2};
    int j = 0;
    for (; j + 2 <= frames; j += 2) {
        const Lanes samples = kStereo ? Load(in + j * 2) : Lanes{in[j], in[j], in[j + 1], in[j + 1]};
        Store(out + j * 2, Load(out + j * 2) + samples * (base + slope * k));
        k += two;
    }
    for (; j < frames; ++j) {
        const auto f = static_cast<float>(j);
        out[j * 2] += in[kStereo ? j * 2 : j] * (left + dLeft * f);
        out[j * 2 + 1] += in[kStereo ? j * 2 + 1 : j] * (right + dRight * f);
    }
}

}  // namespace

bool AudioMixer::MixVoice(Slot& slot, float* out, int frames, float targetLeft, float targetRight) {
    const AudioClip& clip = *slot.mixing;
    const float* data = clip.data();
    const std::int64_t length = clip.samples();
    const bool loop = slot.loop.load(std::memory_order_relaxed);
    const double step = slot.pitch.load(std::memory_order_relaxed);
    if (slot.fresh) {
        slot.appliedLeft = targetLeft;
        slot.appliedRight = targetRight;
        slot.fresh = false;
    }
    // Gains glide to their new values over the block, so changes do not click.
    float left = slot.appliedLeft;
    float right = slot.appliedRight;
    const float dLeft = (targetLeft - left) / static_cast<float>(frames);
    const float dRight = (targetRight - right) / static_cast<float>(frames);
    slot.appliedLeft = targetLeft;
    slot.appliedRight = targetRight;
    if (length <= 0) return false;
    const auto end = static_cast<double>(length);
    double cursor = slot.cursor;
    const bool stereo = clip.channels() == 2;
    const auto last = static_cast<double>(length - 1);
    int i = 0;
    while (i < frames) {
        // A run of frames whose sample and the one after it both lie inside the clip, so none of
        // the checks below can fire: mixed without them, with the very same sums. Counted a frame
        // short of the edge, so the rounding of the running cursor cannot carry it over.
        int run = 0;
        if (cursor < last) {
            const double room = step > 0 ? std::floor((last - cursor) / step) - 1 : static_cast<double>(frames);
            run = room > 0 ? static_cast<int>(std::min(room, static_cast<double>(frames - i))) : 0;
        }
        if (run > 0 && step == 1.0 && cursor == std::floor(cursor)) {
            // At the clip's own rate on a whole sample: every frame is a sample, nothing to
            // interpolate, and the loop vectorises.
            const auto at = static_cast<std::int64_t>(cursor);
            if (stereo) {
                Copy<true>(data + at * 2, out + i * 2, run, left, dLeft, right, dRight);
            } else {
                Copy<false>(data + at, out + i * 2, run, left, dLeft, right, dRight);
            }
            left += dLeft * static_cast<float>(run);
            right += dRight * static_cast<float>(run);
            cursor += static_cast<double>(run);
            i += run;
            run = 0;
        }
        if (stereo) {
            for (const int stop = i + run; i < stop; ++i) {
                const auto at = static_cast<std::int64_t>(cursor);
                const auto t = static_cast<float>(cursor - static_cast<double>(at));
                const float l0 = data[at * 2];
                const float r0 = data[at * 2 + 1];
                const float l1 = data[at * 2 + 2];
                const float r1 = data[at * 2 + 3];
                out[i * 2] += (l0 + (l1 - l0) * t) * left;
                out[i * 2 + 1] += (r0 + (r1 - r0) * t) * right;
                left += dLeft;
                right += dRight;
                cursor += step;
            }
        } else {
            for (const int stop = i + run; i < stop; ++i) {
                const auto at = static_cast<std::int64_t>(cursor);
                const auto t = static_cast<float>(cursor - static_cast<double>(at));
                const float s0 = data[at];
                const float s1 = data[at + 1];
                const float s = s0 + (s1 - s0) * t;
                out[i * 2] += s * left;
                out[i * 2 + 1] += s * right;
                left += dLeft;
                right += dRight;
                cursor += step;
            }
        }
        if (i >= frames) break;
        // One frame near the clip's end, or past it: the end, the wrap of a loop, the last sample.
        if (cursor >= end) {
            if (!loop) break;
            cursor = std::fmod(cursor, end);
        }
        const auto at = static_cast<std::int64_t>(cursor);
        const auto t = static_cast<float>(cursor - static_cast<double>(at));
        std::int64_t next = at + 1;
        const bool hasNext = next < length || loop;
        if (next >= length) next = 0;
        if (stereo) {
            const float l0 = data[at * 2];
            const float r0 = data[at * 2 + 1];
            const float l1 = hasNext ? data[next * 2] : 0.0f;
            const float r1 = hasNext ? data[next * 2 + 1] : 0.0f;
            out[i * 2] += (l0 + (l1 - l0) * t) * left;
            out[i * 2 + 1] += (r0 + (r1 - r0) * t) * right;
        } else {
            const float s0 = data[at];
            const float s1 = hasNext ? data[next] : 0.0f;
            const float s = s0 + (s1 - s0) * t;
            out[i * 2] += s * left;
            out[i * 2 + 1] += s * right;
        }
        left += dLeft;
        right += dRight;
        cursor += step;
        ++i;
    }
    slot.sounded += i;
    if (!loop && cursor >= end) {
        slot.cursor = end;
        return false;
    }
    slot.cursor = loop && cursor >= end ? std::fmod(cursor, end) : cursor;
    return true;
}

bool AudioMixer::SkipVoice(Slot& slot, int frames, float targetLeft, float targetRight) {
    slot.appliedLeft = targetLeft;
    slot.appliedRight = targetRight;
    slot.fresh = false;
    const std::int64_t length = slot.mixing->samples();
    if (length <= 0) return false;
    const bool loop = slot.loop.load(std::memory_order_relaxed);
    const double step = slot.pitch.load(std::memory_order_relaxed);
    const auto end = static_cast<double>(length);
    double cursor = slot.cursor;
    if (loop) {
        if (cursor >= end) cursor = std::fmod(cursor, end);
        cursor += step * frames;
        slot.sounded += frames;
        slot.cursor = cursor >= end ? std::fmod(cursor, end) : cursor;
        return true;
    }
    // The frames mixing would have sounded before the clip runs out.
    std::int64_t sounding = frames;
    if (cursor >= end) {
        sounding = 0;
    } else if (step > 0) {
        sounding = std::min<std::int64_t>(frames, static_cast<std::int64_t>(std::ceil((end - cursor) / step)));
    }
    cursor += step * static_cast<double>(sounding);
    slot.sounded += sounding;
    if (cursor >= end) {
        slot.cursor = end;
        return false;
    }
    slot.cursor = cursor;
    return true;
}

void AudioMixer::ShareVoices() {
    const auto keyOf = [this](std::uint32_t index) {
        const Slot& slot = slots_[index];
        return AlikeKey{slot.mixing,
                        slot.cursor,
                        slot.delay,
                        slot.group.load(std::memory_order_relaxed),
                        slot.pitch.load(std::memory_order_relaxed),
                        index,
                        slot.loop.load(std::memory_order_relaxed),
                        slot.stopNow || slot.mixPaused};
    };
    alike_.clear();
    alikeFresh_.clear();
    // The last block's order first (each active voice once), then the voices new to it.
    for (const std::uint32_t index : alikeOrder_) {
        Slot& slot = slots_[index];
        if (!slot.mixing || slot.sortedIn == block_) continue;
        slot.sortedIn = block_;
        alike_.push_back(keyOf(index));
    }
    for (const std::uint32_t index : active_) {
        Slot& slot = slots_[index];
        if (slot.sortedIn == block_) continue;
        slot.sortedIn = block_;
        alikeFresh_.push_back(keyOf(index));
    }
    SortFromLast(alike_, alikeFresh_, alikeMerged_);
    alikeOrder_.clear();
    std::size_t first = 0;
    for (std::size_t k = 0; k < alike_.size(); ++k) {
        const AlikeKey& key = alike_[k];
        alikeOrder_.push_back(key.index);
        Slot& slot = slots_[key.index];
        slot.carrier = -1;
        slot.sharedLeft = slot.left.load(std::memory_order_relaxed);
        slot.sharedRight = slot.right.load(std::memory_order_relaxed);
        if (key.idle) continue;
        // The first of a set is never carried itself: it was not alike to the one before.
        const AlikeKey& lead = alike_[first];
        const bool alike = k != first && !lead.idle && lead.clip == key.clip && lead.cursor == key.cursor &&
                           lead.delay == key.delay && lead.group == key.group && lead.loop == key.loop &&
                           std::abs(key.pitch - lead.pitch) <= kSharedPitch * lead.pitch;
        if (!alike) {
            first = k;
            continue;
        }
        Slot& carrier = slots_[lead.index];
        slot.carrier = lead.index;
        carrier.sharedLeft += slot.sharedLeft;
        carrier.sharedRight += slot.sharedRight;
        // Its own gains are where it starts from once it sounds on its own again.
        slot.appliedLeft = slot.sharedLeft;
        slot.appliedRight = slot.sharedRight;
        slot.fresh = false;
    }
}

void AudioMixer::LimitVoices(int frames) {
    ranked_.clear();
    rankedFresh_.clear();
    std::size_t count = 0;
    for (const std::uint32_t index : active_) {
        Slot& slot = slots_[index];
        slot.virtualNow = false;
        if (slot.carrier >= 0 || slot.stopNow || slot.mixPaused || slot.delay >= frames) continue;
        slot.mixGroup = std::clamp(slot.group.load(std::memory_order_relaxed), 0, GroupCount() - 1);
        const auto group = static_cast<std::size_t>(slot.mixGroup);
        if (clipLimit_[group] <= 0 && totalLimit_[group] <= 0) continue;
        slot.rankedIn = block_;
        ++count;
    }
    if (count == 0) {
        rankedOrder_.clear();
        return;
    }
    const auto keyOf = [this](std::uint32_t index) {
        const Slot& slot = slots_[index];
        const float loudness = std::max(std::abs(slot.sharedLeft), std::abs(slot.sharedRight)) *
                               chainGain_[static_cast<std::size_t>(slot.mixGroup)];
        return RankKey{slot.mixGroup, slot.mixing, loudness, index};
    };
    // The last block's ranking first, then the voices new to it.
    for (const std::uint32_t index : rankedOrder_) {
        Slot& slot = slots_[index];
        if (slot.rankedIn != block_ || slot.keptIn == block_) continue;
        slot.keptIn = block_;
        ranked_.push_back(keyOf(index));
    }
    for (const std::uint32_t index : active_) {
        Slot& slot = slots_[index];
        if (slot.rankedIn == block_ && slot.keptIn != block_) rankedFresh_.push_back(keyOf(index));
    }
    SortFromLast(ranked_, rankedFresh_, rankedMerged_);
    rankedOrder_.clear();
    for (const RankKey& key : ranked_) rankedOrder_.push_back(key.index);
    // The loudest of each clip in a group, up to its limit of one clip.
    int inClip = 0;
    for (std::size_t k = 0; k < ranked_.size(); ++k) {
        const RankKey& key = ranked_[k];
        const bool sameClip = k > 0 && ranked_[k - 1].group == key.group && ranked_[k - 1].clip == key.clip;
        inClip = sameClip ? inClip + 1 : 1;
        const int clipLimit = clipLimit_[static_cast<std::size_t>(key.group)];
        slots_[key.index].virtualNow = clipLimit > 0 && inClip > clipLimit;
    }
    // Then the loudest of what is left in each group, up to its limit of all clips.
    for (std::size_t begin = 0; begin < ranked_.size();) {
        const int group = ranked_[begin].group;
        std::size_t end = begin;
        loudest_.clear();
        for (; end < ranked_.size() && ranked_[end].group == group; ++end) {
            if (!slots_[ranked_[end].index].virtualNow) loudest_.push_back(ranked_[end]);
        }
        begin = end;
        const int groupLimit = totalLimit_[static_cast<std::size_t>(group)];
        if (groupLimit <= 0 || loudest_.size() <= static_cast<std::size_t>(groupLimit)) continue;
        // Within one group the clip no longer matters: the loudest across all of them.
        for (RankKey& key : loudest_) key.clip = nullptr;
        const auto cut = loudest_.begin() + groupLimit;
        std::nth_element(loudest_.begin(), cut, loudest_.end());
        for (auto it = cut; it != loudest_.end(); ++it) slots_[it->index].virtualNow = true;
    }
}

void AudioMixer::Render(float* interleaved, int frames) {
    if (frames <= 0) return;
    std::fill(interleaved, interleaved + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    Command command;
    while (commands_.TryPop(command)) Apply(command);

    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const float own = DecibelsToGain(groupDecibels_[g].load(std::memory_order_relaxed));
        chainGain_[g] = groups_[g].parent >= 0 ? own * chainGain_[static_cast<std::size_t>(groups_[g].parent)] : own;
        clipLimit_[g] = groupLimits_[g].load(std::memory_order_relaxed);
        totalLimit_[g] = groupTotalLimits_[g].load(std::memory_order_relaxed);
    }

    ++block_;
    ShareVoices();
    LimitVoices(frames);
    int mixed = 0;
    for (const std::uint32_t index : active_) {
        Slot& slot = slots_[index];
        if (slot.carrier >= 0) continue;
        slot.live = !slot.stopNow;
        if (!slot.live || slot.mixPaused) continue;
        int offset = 0;
        if (slot.delay >= frames) {
            slot.delay -= frames;
            offset = frames;
        } else {
            offset = static_cast<int>(slot.delay);
            slot.delay = 0;
        }
        if (offset < frames) {
            const int group = std::clamp(slot.group.load(std::memory_order_relaxed), 0, GroupCount() - 1);
            const float gain = chainGain_[static_cast<std::size_t>(group)];
            const float left = slot.virtualNow ? 0.0f : slot.sharedLeft * gain;
            const float right = slot.virtualNow ? 0.0f : slot.sharedRight * gain;
            // Still gliding down from an audible level, it is mixed to the end of the glide.
            const bool wasInaudible = slot.fresh || std::max(std::abs(slot.appliedLeft), std::abs(slot.appliedRight)) < kInaudibleGain;
            if (wasInaudible && std::max(std::abs(left), std::abs(right)) < kInaudibleGain) {
                slot.live = SkipVoice(slot, frames - offset, left, right);
            } else {
                slot.live = MixVoice(slot, interleaved + static_cast<std::ptrdiff_t>(offset) * kChannels, frames - offset,
                                     left, right);
                ++mixed;
            }
        }
    }
    mixed_.store(mixed, std::memory_order_relaxed);

    for (std::size_t i = 0; i < active_.size();) {
        Slot& slot = slots_[active_[i]];
        if (slot.carrier >= 0) {
            // Carried: where its carrier got to, it got to.
            const Slot& carrier = slots_[static_cast<std::size_t>(slot.carrier)];
            slot.cursor = carrier.cursor;
            slot.delay = carrier.delay;
            slot.sounded = carrier.sounded;
            slot.live = carrier.live;
        }
        slot.position.store(slot.cursor, std::memory_order_relaxed);
        slot.played.store(slot.sounded, std::memory_order_relaxed);
        if (slot.live) {
            ++i;
            continue;
        }
        slot.mixing = nullptr;
        slot.ended.store(slot.mixingGeneration, std::memory_order_release);
        active_[i] = active_.back();
        active_.pop_back();
    }

    for (int i = 0; i < frames * kChannels; ++i) interleaved[i] = std::clamp(interleaved[i], -1.0f, 1.0f);
}

std::vector<float> AudioMixer::RenderToBuffer(double seconds) {
    constexpr int kBlock = 1024;
    const auto frames = static_cast<std::int64_t>(std::llround(std::max(seconds, 0.0) * kRate));
    std::vector<float> buffer(static_cast<std::size_t>(frames * kChannels));
    for (std::int64_t done = 0; done < frames; done += kBlock) {
        Render(buffer.data() + done * kChannels, static_cast<int>(std::min<std::int64_t>(kBlock, frames - done)));
    }
    return buffer;
}

}  // namespace platform

/*
 * Turns advertising callbacks into short texts that tests can compare in order. Each listener
 * formats its arguments and passes them to Note in its Recording base, which stores the text and
 * the calling thread under one mutex. Tests read copies back, so they can look while callbacks
 * still arrive on another thread. The load listener also keeps the delivered advert for the test
 * to use.
 */
#pragma once
// Listeners that write down what the advertising network tells them, and on which thread.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/RewardAdInteractionListener.h"
#include "platform/sdk/RewardVideoAd.h"
#include "platform/sdk/RewardVideoAdListener.h"

namespace gyre::testing {

class Recording {
public:
    // Both lists grow under the same lock, so the thread at index i is the one that reported event
    // i.
    void Note(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // Events and Threads lock separately, so a callback between the two calls can make the second
    // list longer than the first.
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return events_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

class RecordingLoadListener : public platform::RewardVideoAdListener, public Recording {
public:
    void OnError(int code, const std::string& message) override { Note("error " + std::to_string(code) + " " + message); }
    void OnRewardVideoAdLoad(const std::shared_ptr<platform::RewardVideoAd>& loaded) override {
        {
            // The advert is stored before "load" is noted, so a test that sees the event can
            // already fetch the advert through ad().
            std::lock_guard lock(adMutex_);
            ad_ = loaded;
        }
        Note("load");
    }
    void OnExpressRewardVideoAdLoad(const std::shared_ptr<platform::RewardVideoAd>&) override { Note("express"); }
    void OnRewardVideoCached() override { Note("cached"); }
    void OnRewardVideoCached(const std::shared_ptr<platform::RewardVideoAd>& cached) override {
        // Note takes the other mutex while this one is held. Nothing here takes them in the
        // opposite order, so the two cannot deadlock.
        std::lock_guard lock(adMutex_);
        // Compares pointers, not contents: it must be the same object that the load callback
        // delivered.
        Note(cached == ad_ ? "cached ad" : "cached another ad");
    }
    std::shared_ptr<platform::RewardVideoAd> ad() const {
        std::lock_guard lock(adMutex_);
        return ad_;
    }

private:
    mutable std::mutex adMutex_;
    std::shared_ptr<platform::RewardVideoAd> ad_;
};

class RecordingPlayListener : public platform::RewardAdInteractionListener, public Recording {
public:
    void OnAdShow() override { Note("show"); }
    void OnAdVideoBarClick() override { Note("bar click"); }
    void OnAdClose() override { Note("close"); }
    void OnVideoComplete() override { Note("complete"); }
    void OnSkippedVideo() override { Note("skipped"); }
    void OnVideoError() override { Note("video error"); }
    void OnRewardVerify(bool verified, int amount, const std::string& name, int, float) override {
        Note(std::string("verify ") + (verified ? "yes " : "no ") + std::to_string(amount) + " " + name);
    }
    void OnRewardArrived(bool valid, int, const std::map<std::string, std::string>& extra) override {
        // The user is added only when the network sent one, giving "arrived yes user123" or just
        // "arrived yes".
        const auto user = extra.find("userId");
        Note(std::string("arrived ") + (valid ? "yes" : "no") + (user != extra.end() ? " " + user->second : ""));
    }
};

}  // namespace gyre::testing

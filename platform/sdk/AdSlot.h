/*
 * Carries the parameters of an ad request as a plain value. The builder's setters fill its own
 * slot and return the builder so that calls can be chained, and Build hands out the result.
 */
#pragma once
// One ad-slot request to the advertising network, made with its builder.
#include <string>

namespace platform {

enum class AdOrientation { Vertical, Horizontal };

struct AdSlot {
    std::string codeId;
    bool supportDeepLink = false;
    int imageWidth = 0;
    int imageHeight = 0;
    std::string userId;
    std::string mediaExtra;  // passed back with the reward, for the maker's server
    AdOrientation orientation = AdOrientation::Vertical;

    // Only declared here, because the builder holds an AdSlot by value and needs the finished
    // type.
    class Builder;
};

class AdSlot::Builder {
public:
    Builder& SetCodeId(std::string id) { slot_.codeId = std::move(id); return *this; }
    Builder& SetSupportDeepLink(bool support) { slot_.supportDeepLink = support; return *this; }
    Builder& SetImageAcceptedSize(int width, int height) {
        slot_.imageWidth = width;
        slot_.imageHeight = height;
        return *this;
    }
    Builder& SetUserID(std::string id) { slot_.userId = std::move(id); return *this; }
    Builder& SetMediaExtra(std::string extra) { slot_.mediaExtra = std::move(extra); return *this; }
    Builder& SetOrientation(AdOrientation orientation) { slot_.orientation = orientation; return *this; }
    // Returns a copy, so later setter calls do not alter a slot already built. Fields that were
    // not set keep their defaults.
    AdSlot Build() const { return slot_; }

private:
    AdSlot slot_;
};

}  // namespace platform

#pragma once
// The remote configuration the advert back end hands out; a new one is made on every request.

namespace gyre {

struct RConfig {
    // Level-set variant: 0 authored, 1 the B set, 2 the C set, negative not chosen yet.
    int bonusboss = 1;
};

}  // namespace gyre

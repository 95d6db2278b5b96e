/*
 * Keeps one store in a function-local static unique_ptr; Use and Reset destroy the previous store,
 * so references Current() gave to it must not be kept.
 */
#include "platform/store/Settings.h"

#include <utility>

namespace platform {
namespace {

std::unique_ptr<Store>& Installed() {
    static std::unique_ptr<Store> store;
    return store;
}

}  // namespace

Store& Settings::Current() {
    std::unique_ptr<Store>& store = Installed();
    if (!store) store = Store::Open(Store::DefaultPath({}));
    return *store;
}

void Settings::Use(std::unique_ptr<Store> store) { Installed() = std::move(store); }

void Settings::Reset() { Installed().reset(); }

}  // namespace platform

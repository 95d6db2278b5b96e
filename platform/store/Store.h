#pragma once
// The key-value settings store: integers, floats and strings by key, kept in one file.
// Each value carries its type; a read of a missing key or of a key holding another type gives the caller's
// default, so a save written by an older build can never break a read.
#include <memory>
#include <string>
#include <vector>
#include <string_view>

namespace platform {

class Store {
public:
    // Opens or creates the store file. A file that is not a readable store is set aside beside it and a
    // fresh one is started; if no file can be used at all the store lives in memory (an error is logged).
    static std::unique_ptr<Store> Open(const std::string& path);
    // A store that is never written to disk (tests, and the fallback above).
    static std::unique_ptr<Store> InMemory();
    // The settings file: dataDirOverride/settings.db, else $XDG_DATA_HOME/gyre/settings.db, else
    // $HOME/.local/share/gyre/settings.db. Creates the folder.
    static std::string DefaultPath(const std::string& dataDirOverride);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;
    // Every key held, sorted (tests and tools that check what the store keeps).
    std::vector<std::string> Keys() const;

    // Each write is committed before it returns; a failed write keeps the old value and logs an error.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Moves committed writes into the main file and syncs it, so they survive a power loss as well.
    void Flush();
    // Full consistency check of the file.
    bool CheckIntegrity() const;
    // The file behind the store; empty for a store in memory.
    std::string path() const;

private:
    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

#pragma once
// A shared, read-only content record loaded from data/<name>.json ({"type": ..., fields}).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/FieldVisitor.h"
#include "platform/content/NamedRef.h"

namespace platform {

class Record {
public:
    virtual ~Record() = default;
    virtual void Reflect(FieldVisitor&) {}
    // The asset name it was loaded under.
    const std::string& assetName() const { return assetName_; }

private:
    friend class Assets;
    std::string assetName_;
};

const Record* LoadRecord(const std::string& name);

// Every record type known to content files, by its "type" name.
class RecordRegistry {
public:
    static void Add(std::string name, std::function<std::unique_ptr<Record>()> create);
    static std::unique_ptr<Record> Create(std::string_view name);
};

template <class T>
struct RecordType {
    explicit RecordType(std::string name) {
        RecordRegistry::Add(std::move(name), [] { return std::unique_ptr<Record>(std::make_unique<T>()); });
    }
};

// "record:Weapon Laser": resolved on first use, empty when the name is empty or not a T.
template <class T>
struct RecordRef : NamedRef {
    RecordRef() : NamedRef("record") {
        accepts = [](const Record& r) { return dynamic_cast<const T*>(&r) != nullptr; };
    }
    explicit RecordRef(std::string recordName) : RecordRef() { name = std::move(recordName); }
    const T* get() const { return name.empty() ? nullptr : dynamic_cast<const T*>(LoadRecord(name)); }
    const T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
};

}  // namespace platform

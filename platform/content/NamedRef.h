#pragma once
// A reference by name to something in the content folder: "template:PF Bullet Laser",
// "audio:Gun Shot", "sprite:Icon Coin", "material:Soldier Dead", "record:Weapon Laser".
#include <string>
#include <string_view>

namespace platform {

class Record;

struct NamedRef {
    explicit NamedRef(std::string_view kindName) : kind(kindName) {}
    NamedRef(const NamedRef&) = default;
    NamedRef& operator=(const NamedRef& other) {
        name = other.name;
        return *this;
    }

    std::string_view kind;  // the prefix in content files
    std::string name;
    // For record references: whether a loaded record is of the expected type.
    bool (*accepts)(const Record&) = nullptr;

    bool empty() const { return name.empty(); }
};

// A template to instantiate (Assets::Instantiate).
struct TemplateRef : NamedRef {
    TemplateRef() : NamedRef("template") {}
    explicit TemplateRef(std::string templateName) : NamedRef("template") { name = std::move(templateName); }
};

// An asset file of kind T::kAssetKind; its loader comes with T.
template <class T>
struct AssetRef : NamedRef {
    AssetRef() : NamedRef(T::kAssetKind) {}
};

}  // namespace platform

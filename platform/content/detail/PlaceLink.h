#pragma once
// Where a value being read sits in the content. A ReadPlace spells it out; a PlaceLink is the cheap
// form kept while reading: a chain back to a ReadPlace, joined into file and path only when one is
// needed (an error, or a reference resolved later).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/content/detail/Document.h"

namespace platform {
class SceneObject;
}

namespace platform::detail {

struct ReadPlace {
    std::string file;
    std::string path;  // JSON pointer of the value or object being read
    SceneObject* owner = nullptr;
    SceneObject* documentRoot = nullptr;
};

class PlaceLink {
public:
    // `place` must outlive every link made from this one.
    static PlaceLink At(const ReadPlace& place);
    static PlaceLink At(ReadPlace&&) = delete;
    // The top of a file (path ""); `file` must outlive every link made from this one.
    static PlaceLink AtFile(const std::string& file);
    static PlaceLink AtFile(std::string&&) = delete;

    // Links to a key or list element below this place; this link must outlive them.
    PlaceLink Key(std::string_view key) const&;
    PlaceLink Key(std::string_view key) const&& = delete;
    PlaceLink Index(std::size_t index) const&;
    PlaceLink Index(std::size_t index) const&& = delete;
    // The same value, reported where an instance override wrote it: `origin` is the override's
    // {"file": ..., "path": ...} in the document, which outlives the read.
    PlaceLink SetAt(const Json& origin) const;
    // The root of an expanded template: paths from here are those of `file`, a string of the document.
    PlaceLink InFile(const Json& file) const;

    ReadPlace Place() const;
    SceneObject* owner() const { return owner_; }
    void owner(SceneObject* object) { owner_ = object; }
    SceneObject* documentRoot() const { return documentRoot_; }
    void documentRoot(SceneObject* object) { documentRoot_ = object; }

private:
    enum class Kind { Root, Key, Index, Origin, File };
    PlaceLink() = default;
    void Write(std::string& file, std::string& path) const;

    Kind kind_ = Kind::Root;
    const PlaceLink* parent_ = nullptr;
    const ReadPlace* root_ = nullptr;
    const Json* origin_ = nullptr;
    const std::string* file_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    SceneObject* owner_ = nullptr;
    SceneObject* documentRoot_ = nullptr;
};

}  // namespace platform::detail

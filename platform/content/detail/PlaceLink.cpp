/*
 * Records a position in the content as a chain of small links and spells it out on demand. Key and
 * Index point back at the link they were called on, while the other kinds start a path afresh.
 * Place walks the chain through Write, and owner and document root travel along as plain copies.
 */
#include "platform/content/detail/PlaceLink.h"

namespace platform::detail {

PlaceLink PlaceLink::At(const ReadPlace& place) {
    PlaceLink link;
    link.root_ = &place;
    link.owner_ = place.owner;
    link.documentRoot_ = place.documentRoot;
    return link;
}

PlaceLink PlaceLink::AtFile(const std::string& file) {
    PlaceLink link;
    link.kind_ = Kind::File;
    link.file_ = &file;
    return link;
}

PlaceLink PlaceLink::Key(std::string_view key) const& {
    // The copy carries owner and document root down; kind_ decides which of the other copied
    // members Write reads.
    PlaceLink link = *this;
    link.kind_ = Kind::Key;
    link.parent_ = this;
    link.key_ = key;
    return link;
}

PlaceLink PlaceLink::Index(std::size_t index) const& {
    PlaceLink link = *this;
    link.kind_ = Kind::Index;
    link.parent_ = this;
    link.index_ = index;
    return link;
}

PlaceLink PlaceLink::SetAt(const Json& origin) const {
    PlaceLink link = *this;
    link.kind_ = Kind::Origin;
    link.origin_ = &origin;
    return link;
}

PlaceLink PlaceLink::InFile(const Json& file) const {
    PlaceLink link = *this;
    link.kind_ = Kind::File;
    link.file_ = &file.get_ref<const std::string&>();
    return link;
}

ReadPlace PlaceLink::Place() const {
    ReadPlace place;
    place.path.reserve(64);  // most paths fit: one allocation rather than one per step
    Write(place.file, place.path);
    place.owner = owner_;
    place.documentRoot = documentRoot_;
    return place;
}

void PlaceLink::Write(std::string& file, std::string& path) const {
    switch (kind_) {
        case Kind::Root:
            file = root_->file;
            path = root_->path;
            break;
        case Kind::Key:
            // The parent writes first, so steps come out from the top down: Key("children"), then
            // Index(2), below a file gives "/children/2".
            parent_->Write(file, path);
            AppendPointerStep(path, key_);
            break;
        case Kind::Index:
            parent_->Write(file, path);
            path += '/';
            path += std::to_string(index_);
            break;
        case Kind::Origin:
            // An override has a full place of its own, so the chain above this link is not walked.
            file = (*origin_)["file"].get_ref<const std::string&>();
            path = (*origin_)["path"].get_ref<const std::string&>();
            break;
        case Kind::File:
            file = *file_;
            path.clear();
            break;
    }
}

}  // namespace platform::detail

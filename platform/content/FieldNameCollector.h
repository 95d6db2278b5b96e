/*
 * Records the name given to each Visit, in the order a Reflect declares its fields. Field picks
 * the overload by type, and they all end in Add, so the list of names is the only result. Lists
 * and structs are recorded under their own name but not entered, so fields nested inside them do
 * not appear.
 */
#pragma once
// Lists the names a Reflect declares, without touching the values.
#include <string>
#include <vector>

#include "platform/content/FieldVisitor.h"

namespace platform {

class FieldNameCollector : public FieldVisitor {
public:
    // Nothing here clears it, so a second Reflect with the same collector appends and repeated
    // names stay.
    std::vector<std::string> names;

    void Visit(std::string_view name, bool&) override { Add(name); }
    void Visit(std::string_view name, int&) override { Add(name); }
    void Visit(std::string_view name, float&) override { Add(name); }
    void Visit(std::string_view name, std::string&) override { Add(name); }
    void Visit(std::string_view name, Vec2&) override { Add(name); }
    void Visit(std::string_view name, Vec3&) override { Add(name); }
    void Visit(std::string_view name, Vec4&) override { Add(name); }
    void Visit(std::string_view name, Quat&) override { Add(name); }
    void Visit(std::string_view name, Color&) override { Add(name); }
    void Visit(std::string_view name, Range&) override { Add(name); }
    void Visit(std::string_view name, Curve&) override { Add(name); }
    void Visit(std::string_view name, const EnumAccess&) override { Add(name); }
    void Visit(std::string_view name, const ListAccess&) override { Add(name); }
    void Visit(std::string_view name, const StructAccess&) override { Add(name); }
    void Visit(std::string_view name, const RefAccess&) override { Add(name); }
    void Visit(std::string_view name, NamedRef&) override { Add(name); }
    void Visit(std::string_view name, Event&) override { Add(name); }

private:
    // Makes an owned copy, because a string_view does not keep its characters alive.
    void Add(std::string_view name) { names.emplace_back(name); }
};

}  // namespace platform

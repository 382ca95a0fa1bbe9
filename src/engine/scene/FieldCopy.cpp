/*
 * Copies reflected fields between two components of one class without knowing what the fields are.
 * Copy runs Reflect on the source with a Recorder, which notes each field's address and type tag,
 * then on the destination with a Replayer, which takes the notes in turn. Fields are paired by
 * position alone, so both runs must visit the same kinds in the same sequence. RemapReferences is
 * a separate pass, in which a third visitor swaps the handles listed in a CopyMap for those of
 * their copies.
 */
#include "engine/scene/FieldCopy.h"

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace hop {

namespace {

using SourceField = FieldCopier::SourceField;

/// A tag for each field type, so a replay that meets another type than was recorded stops.
template <class T>
const void* KindOf() {
    // Each T has its own static, so its address is a tag unique to T and the same on every call;
    // the value itself is never read.
    static const char kind = 0;
    return &kind;
}

/// Notes where every field of the source is, in Reflect order.
class Recorder final : public FieldVisitor {
public:
    Recorder(std::vector<SourceField>& fields, std::vector<ComponentId>& ids)
        : fields_(fields), ids_(ids) {}

    void Visit(const char*, bool& v) override { Note(v); }
    void Visit(const char*, int32_t& v) override { Note(v); }
    void Visit(const char*, float& v) override { Note(v); }
    void Visit(const char*, std::string& v) override { Note(v); }
    void Visit(const char*, Vec3& v) override { Note(v); }
    void Visit(const char*, Color& v) override { Note(v); }
    void Visit(const char*, std::vector<Color>& v) override { Note(v); }
    void Visit(const char*, Material& v) override { Note(v); }
    void Visit(const char*, std::vector<Material>& v) override { Note(v); }
    void Visit(const char*, AudioClip& v) override { Note(v); }
    void Visit(const char*, ObjectRef& v) override { Note(v); }
    void Visit(const char*, std::vector<ObjectRef>& v) override { Note(v); }
    void VisitComponent(const char*, ComponentId& v, ComponentTypeId) override { Note(v); }
    // The list's accessor lives only for this call: its ids are copied out.
    void VisitComponentList(const char*, ComponentRefList& list, ComponentTypeId) override {
        // The value pointer stays null; the entry says where the ids begin and how many follow.
        // With 5 ids already stored, a list of 3 gets start 5 and count 3, and its ids land at 5
        // to 7.
        fields_.push_back({nullptr, KindOf<ComponentRefList>(), ids_.size(), list.Size()});
        for (size_t i = 0; i < list.Size(); ++i) {
            ids_.push_back(list.At(i));
        }
    }
    void VisitStructList(const char*, StructList& list) override {
        // Only the length is noted here; the elements' own fields follow as further entries. A
        // list of two structs with two plain fields each makes five entries.
        fields_.push_back({nullptr, KindOf<StructList>(), 0, list.Size()});
        for (size_t i = 0; i < list.Size(); ++i) {
            list.ReflectAt(i, *this);
        }
    }

private:
    template <class T>
    void Note(T& field) {
        // Keeps the address and not the value, so the source field must stay in place until the
        // replay has read it.
        fields_.push_back({&field, KindOf<T>(), 0, 0});
    }

    std::vector<SourceField>& fields_;
    std::vector<ComponentId>& ids_;
};

/// Copies the noted fields into the destination, in the same order.
class Replayer final : public FieldVisitor {
public:
    Replayer(const std::vector<SourceField>& fields, const std::vector<ComponentId>& ids,
             size_t first)
        : fields_(fields), ids_(ids), next_(first) {}

    void Visit(const char*, bool& v) override { Take(v); }
    void Visit(const char*, int32_t& v) override { Take(v); }
    void Visit(const char*, float& v) override { Take(v); }
    void Visit(const char*, std::string& v) override { Take(v); }
    void Visit(const char*, Vec3& v) override { Take(v); }
    void Visit(const char*, Color& v) override { Take(v); }
    void Visit(const char*, std::vector<Color>& v) override { Take(v); }
    void Visit(const char*, Material& v) override { Take(v); }
    void Visit(const char*, std::vector<Material>& v) override { Take(v); }
    void Visit(const char*, AudioClip& v) override { Take(v); }
    void Visit(const char*, ObjectRef& v) override { Take(v); }
    void Visit(const char*, std::vector<ObjectRef>& v) override { Take(v); }
    void VisitComponent(const char*, ComponentId& v, ComponentTypeId) override { Take(v); }
    void VisitComponentList(const char*, ComponentRefList& list, ComponentTypeId) override {
        const SourceField* field = Next(KindOf<ComponentRefList>());
        if (!field) {
            return;
        }
        // Resizing comes first so that every index below count exists; a longer destination list
        // loses its extra entries.
        list.Resize(field->count);
        for (size_t i = 0; i < field->count; ++i) {
            list.At(i) = ids_[field->start + i];
        }
    }
    void VisitStructList(const char*, StructList& list) override {
        const SourceField* field = Next(KindOf<StructList>());
        if (!field) {
            return;
        }
        // The elements must exist before their fields can be filled. Each ReflectAt then uses up
        // the entries recorded for that element, which leaves next_ at the field after the list.
        // The field pointer leads into fields_, so that vector must not grow during a replay.
        list.Resize(field->count);
        for (size_t i = 0; i < field->count; ++i) {
            list.ReflectAt(i, *this);
        }
    }

private:
    // Both sides are of one class, so the kinds always match; if not, nothing more is copied.
    const SourceField* Next(const void* kind) {
        // Once one kind differs, positions no longer line up, so stopped_ stays set and later
        // calls fail too. Fields taken before that keep their copied values.
        if (stopped_ || next_ >= fields_.size() || fields_[next_].kind != kind) {
            stopped_ = true;
            return nullptr;
        }
        return &fields_[next_++];
    }

    template <class T>
    void Take(T& target) {
        if (const SourceField* field = Next(KindOf<T>())) {
            // Next has matched the tag that Note stored beside this address, so the untyped
            // pointer does lead to a T.
            target = *static_cast<const T*>(field->value);
        }
    }

    const std::vector<SourceField>& fields_;
    const std::vector<ComponentId>& ids_;
    size_t next_;
    bool stopped_ = false;
};

/// Rewrites references that point into the copied subtree.
class Remapper final : public FieldVisitor {
public:
    explicit Remapper(const CopyMap& copyMap) : map(copyMap) {}

    // Plain values hold no handles, so this pass leaves them alone.
    void Visit(const char*, bool&) override {}
    void Visit(const char*, int32_t&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, Vec3&) override {}
    void Visit(const char*, Color&) override {}
    void Visit(const char*, std::vector<Color>&) override {}
    void Visit(const char*, Material&) override {}
    void Visit(const char*, std::vector<Material>&) override {}
    void Visit(const char*, AudioClip&) override {}
    void Visit(const char*, ObjectRef& v) override { Remap(v.id, map.objects); }
    void Visit(const char*, std::vector<ObjectRef>& v) override {
        for (ObjectRef& ref : v) {
            Remap(ref.id, map.objects);
        }
    }
    void VisitComponent(const char*, ComponentId& v, ComponentTypeId) override {
        Remap(v, map.components);
    }
    void VisitComponentList(const char*, ComponentRefList& list, ComponentTypeId) override {
        for (size_t i = 0; i < list.Size(); ++i) {
            Remap(list.At(i), map.components);
        }
    }
    void VisitStructList(const char*, StructList& list) override {
        for (size_t i = 0; i < list.Size(); ++i) {
            list.ReflectAt(i, *this);
        }
    }

private:
    template <class Id>
    static void Remap(Id& id, const std::vector<std::pair<Id, Id>>& pairs) {
        // Returning at the first match keeps a new handle from being looked up again: with pairs A
        // to B and B to C, A becomes B, not C. A handle that is not in the map is kept, so a
        // reference to something outside the subtree still names the same target.
        for (const auto& [from, to] : pairs) {
            if (from == id) {
                id = to;
                return;
            }
        }
    }

    // Held by reference, so the map must outlive the visitor.
    const CopyMap& map;
};

}  // namespace

void FieldCopier::Copy(Component& from, Component& to) {
    // Kept from earlier copies, so room is only ever made at a new peak.
    const size_t firstField = fields_.size();
    const size_t firstId = ids_.size();
    Recorder recorder(fields_, ids_);
    from.Reflect(recorder);
    // Begins at this copy's first note. The start positions noted for component lists count from
    // the front of ids_, so they need no such offset.
    Replayer replayer(fields_, ids_, firstField);
    to.Reflect(replayer);
    // Drops this copy's notes, whose addresses are good only while the source stands, but keeps
    // the vectors' capacity for the next copy.
    fields_.resize(firstField);
    ids_.resize(firstId);
}

// Reflect hands over the fields by reference, so handles change in place; the map must already
// hold the new handles when this runs.
void RemapReferences(Component& component, const CopyMap& map) {
    Remapper remapper(map);
    component.Reflect(remapper);
}

}  // namespace hop

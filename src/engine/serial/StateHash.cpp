/*
 * Reduces a scene's objects, templates left out, to one 64-bit number for comparing states.
 * StateHash walks the objects in creation order and feeds their own values into a HashSink, then
 * lets the components reflect their fields through a HashingVisitor into that same sink. The
 * result depends on the order of feeding, so moving a line in StateHash or a field in a Reflect
 * changes it. Field names are not fed, so renaming a field does not.
 */
#include "engine/serial/StateHash.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/Fnv1a.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

/// Feeds values into the hash; each value is preceded by nothing but its own bytes, and every
/// text by its length, so neighbouring values cannot run into each other.
class HashSink {
public:
    // Passes the running hash back in as the start value, so a series of calls gives the same
    // result as one call over all the bytes joined.
    void Bytes(const void* data, size_t size) { hash_ = Fnv1a64(data, size, hash_); }
    // Feeds eight bytes, lowest first, whatever the machine's own byte order: 0x0102 goes in as 02
    // 01 and six zeros.
    void Word(uint64_t value) {
        unsigned char bytes[8];
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(value & 0xffu);
            value >>= 8;
        }
        Bytes(bytes, sizeof bytes);
    }
    // Hashes the exact bit pattern without rounding, so the smallest difference shows, and 0.0 and
    // -0.0 count as different.
    void Float(float value) {
        // memcpy, not std::bit_cast: the web build's library lacks it.
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Word(bits);
    }
    // With the length first, "ab" then "c" feeds 2 ab 1 c, while "a" then "bc" feeds 1 a 2 bc;
    // without it both would feed abc.
    void Text(std::string_view text) {
        Word(text.size());
        Bytes(text.data(), text.size());
    }
    void Vector(Vec3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Colour(Color c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = kFnv1aOffsetBasis;
};

/// Hashes each reflected field, references by the creation number of what they point at (ids
/// are slots that a rebuild may hand out differently).
class HashingVisitor final : public FieldVisitor {
public:
    HashingVisitor(const Scene& scene, HashSink& sink) : scene_(scene), sink_(sink) {}

    void Visit(const char*, bool& v) override { sink_.Word(v ? 1 : 0); }
    // Goes through uint32_t so that the sign is not extended to 64 bits: -1 is fed as 0xffffffff.
    void Visit(const char*, int32_t& v) override { sink_.Word(static_cast<uint32_t>(v)); }
    void Visit(const char*, float& v) override { sink_.Float(v); }
    void Visit(const char*, std::string& v) override { sink_.Text(v); }
    void Visit(const char*, Vec3& v) override { sink_.Vector(v); }
    void Visit(const char*, Color& v) override { sink_.Colour(v); }
    void Visit(const char*, std::vector<Color>& v) override {
        sink_.Word(v.size());
        for (const Color& color : v) {
            sink_.Colour(color);
        }
    }
    void Visit(const char*, Material& v) override { sink_.Text(v.name); }
    void Visit(const char*, std::vector<Material>& v) override {
        sink_.Word(v.size());
        for (const Material& material : v) {
            sink_.Text(material.name);
        }
    }
    void Visit(const char*, AudioClip& v) override { sink_.Text(v.name); }
    void Visit(const char*, ObjectRef& v) override { Object(v.id); }
    void Visit(const char*, std::vector<ObjectRef>& v) override {
        sink_.Word(v.size());
        for (const ObjectRef& ref : v) {
            Object(ref.id);
        }
    }
    void VisitComponent(const char*, ComponentId& v, ComponentTypeId) override { Component(v); }
    void VisitComponentList(const char*, ComponentRefList& list, ComponentTypeId) override {
        sink_.Word(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) {
            Component(list.At(i));
        }
    }
    // The elements can share this visitor, as no names are kept that could clash; the count in
    // front marks where the list ends.
    void VisitStructList(const char*, StructList& list) override {
        sink_.Word(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) {
            list.ReflectAt(i, *this);
        }
    }

private:
    // The added one keeps 0 free for a reference that does not resolve: serial 0 is fed as 1,
    // serial 4 as 5.
    void Object(ObjectId id) {
        const SceneObject* object = scene_.Get(id);
        sink_.Word(object ? object->SerialNumber() + 1 : 0);
    }
    void Component(ComponentId id) {
        // The type needs its namespace here because this method's name hides it inside the class.
        const hop::Component* component = scene_.Get(id);
        if (!component) {
            sink_.Word(0);
            return;
        }
        Object(component->Object().Id());
        sink_.Text(component->TypeName());
    }

    const Scene& scene_;
    HashSink& sink_;
};

}  // namespace

uint64_t StateHash(const Scene& scene) {
    HashSink sink;
    for (ObjectId id : scene.ObjectsInCreationOrder()) {
        const SceneObject* object = scene.Get(id);
        if (!object || object->IsTemplate()) {
            continue;
        }
        sink.Word(object->SerialNumber());
        sink.Text(object->Name());
        // Packs both flags into one word: 1 for active itself, 2 for active in the hierarchy, 3
        // for both.
        sink.Word((object->ActiveSelf() ? 1u : 0u) | (object->ActiveInHierarchy() ? 2u : 0u));
        sink.Vector(object->LocalPosition());
        // The quaternion is fed as stored, so q and -q hash differently although they are the same
        // orientation.
        const Quat rotation = object->LocalRotation();
        sink.Float(rotation.x);
        sink.Float(rotation.y);
        sink.Float(rotation.z);
        sink.Float(rotation.w);
        sink.Vector(object->LocalScale());
        for (const auto& component : object->Components()) {
            sink.Text(component->TypeName());
            HashingVisitor visitor(scene, sink);
            component->Reflect(visitor);
        }
    }
    return sink.Value();
}

std::string HashHex(uint64_t hash) {
    // Sixteen digits and the terminator. Zero padding keeps the length fixed, so 255 gives
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace hop

/*
 * Turns a scene, its store, its events and optionally its camera into one indented JSON text.
 * DumpState walks the objects in creation order; ObjectJson writes an object's pose and has its
 * components reflect their fields into a JsonFieldWriter, which files them under their names.
 * References are resolved through the scene and written as serial number and path, so a reader can
 * find the target elsewhere in the dump. The JSON type keeps keys in insertion order, so the order
 * of the statements here is the order in the text.
 */
#include "engine/serial/StateDump.h"

#include <nlohmann/json.hpp>

#include "common/Quat.h"
#include "engine/camera/CameraBrain.h"
#include "engine/events/EventLog.h"
#include "engine/scene/Scene.h"
#include "engine/serial/StateHash.h"
#include "engine/store/KeyValueStore.h"

namespace hop {

using nlohmann::ordered_json;

namespace {

// The floats are widened to the library's double, so 0.1f prints as 0.10000000149011612; a NaN or
// an infinity prints as null.
ordered_json ToJson(Vec3 v) {
    return ordered_json::array({v.x, v.y, v.z});
}

// Gives null for an id that no longer resolves, so an empty reference and one to a destroyed
// object look the same in the dump.
ordered_json ObjectRefJson(const Scene& scene, ObjectId id) {
    const SceneObject* object = scene.Get(id);
    if (!object) {
        return nullptr;
    }
    return {{"id", object->SerialNumber()}, {"path", object->Path()}};
}

/// Writes each reflected field into a JSON object by its code name.
class JsonFieldWriter final : public FieldVisitor {
public:
    // Keeps references to both arguments, so the scene and the JSON object must outlive the
    // writer. The visitor interface hands fields over as mutable references, but this writer just
    // reads them.
    JsonFieldWriter(const Scene& scene, ordered_json& out) : scene_(scene), out_(out) {}

    void Visit(const char* name, bool& v) override { out_[name] = v; }
    void Visit(const char* name, int32_t& v) override { out_[name] = v; }
    void Visit(const char* name, float& v) override { out_[name] = v; }
    void Visit(const char* name, std::string& v) override { out_[name] = v; }
    void Visit(const char* name, Vec3& v) override { out_[name] = ToJson(v); }
    void Visit(const char* name, Color& v) override {
        out_[name] = ordered_json::array({v.r, v.g, v.b, v.a});
    }
    void Visit(const char* name, std::vector<Color>& v) override {
        ordered_json list = ordered_json::array();
        for (const Color& color : v) {
            list.push_back(ordered_json::array({color.r, color.g, color.b, color.a}));
        }
        out_[name] = std::move(list);
    }
    void Visit(const char* name, Material& v) override { out_[name] = v.name; }
    // An unset clip becomes null rather than a name, so a reader can tell it from a clip that is
    // set.
    void Visit(const char* name, AudioClip& v) override {
        out_[name] = v.IsSet() ? ordered_json(v.name) : ordered_json(nullptr);
    }
    void Visit(const char* name, std::vector<Material>& v) override {
        ordered_json list = ordered_json::array();
        for (const Material& material : v) {
            list.push_back(material.name);
        }
        out_[name] = std::move(list);
    }
    void Visit(const char* name, ObjectRef& v) override {
        out_[name] = ObjectRefJson(scene_, v.id);
    }
    void Visit(const char* name, std::vector<ObjectRef>& v) override {
        ordered_json list = ordered_json::array();
        for (const ObjectRef& ref : v) {
            list.push_back(ObjectRefJson(scene_, ref.id));
        }
        out_[name] = std::move(list);
    }
    void VisitComponent(const char* name, ComponentId& v, ComponentTypeId) override {
        out_[name] = ComponentJson(v);
    }
    void VisitComponentList(const char* name, ComponentRefList& list, ComponentTypeId) override {
        ordered_json json = ordered_json::array();
        for (size_t i = 0; i < list.Size(); ++i) {
            json.push_back(ComponentJson(list.At(i)));
        }
        out_[name] = std::move(json);
    }
    // Elements get a nested writer with a JSON object of their own. With this writer reused, the
    // second element's fields would land on the same keys in out_ and replace the first's. The
    // nested writer fills element by reference, so the move into the array has to come after
    // ReflectAt.
    void VisitStructList(const char* name, StructList& list) override {
        ordered_json json = ordered_json::array();
        for (size_t i = 0; i < list.Size(); ++i) {
            ordered_json element = ordered_json::object();
            JsonFieldWriter writer(scene_, element);
            list.ReflectAt(i, writer);
            json.push_back(std::move(element));
        }
        out_[name] = std::move(json);
    }

private:
    // A component is identified by its owner's reference plus its type name, as in {"id": 7,
    // "path": ..., "type": ...}; an id that does not resolve gives null.
    ordered_json ComponentJson(ComponentId id) const {
        const Component* component = scene_.Get(id);
        if (!component) {
            return nullptr;
        }
        ordered_json json = ObjectRefJson(scene_, component->Object().Id());
        json["type"] = component->TypeName();
        return json;
    }

    const Scene& scene_;
    ordered_json& out_;
};

ordered_json ObjectJson(const Scene& scene, const SceneObject& object) {
    ordered_json components = ordered_json::array();
    for (const auto& component : object.Components()) {
        // Starting from an explicit object makes a component without reflected fields show as {}
        // and not as null.
        ordered_json fields = ordered_json::object();
        JsonFieldWriter writer(scene, fields);
        component->Reflect(writer);
        components.push_back({{"type", component->TypeName()}, {"fields", std::move(fields)}});
    }
    // Both the world position and the local one are written, and both active flags, so a
    // difference caused by a parent can be told from one in the object itself.
    return {{"id", object.SerialNumber()},
            {"path", object.Path()},
            {"name", object.Name()},
            {"activeSelf", object.ActiveSelf()},
            {"activeInHierarchy", object.ActiveInHierarchy()},
            {"position", ToJson(object.Position())},
            {"localPosition", ToJson(object.LocalPosition())},
            {"euler", ToJson(object.EulerAngles())},
            {"localScale", ToJson(object.LocalScale())},
            {"components", std::move(components)}};
}

// The value's type says which member holds the payload, and that member alone is read. The null
// after the switch answers a type that no case covers.
ordered_json ValueJson(const EventValue& value) {
    switch (value.type) {
        case EventValue::Type::Text:
            return value.text;
        case EventValue::Type::Flag:
            return value.flag;
        case EventValue::Type::Count:
            return value.count;
        case EventValue::Type::Amount:
            return value.amount;
    }
    return nullptr;
}

ordered_json EventJson(const Event& event) {
    ordered_json json = {{"frame", event.frame}, {"kind", std::string(event.KindName())}};
    switch (event.kind) {
        case EventKind::Sound:
            json["name"] = event.name;
            json["volume"] = event.volume;
            json["pitch"] = event.pitch;
            break;
        case EventKind::Haptic:
            json["pattern"] = event.name;
            break;
        case EventKind::Reload:
            break;
        case EventKind::Game:
            // The values go straight into the event's own object, beside "frame" and "kind". Their
            // keys therefore have to differ from those two and from one another, since assigning
            // to an existing key replaces its value.
            for (const EventValue& value : event.Values()) {
                json[value.key] = ValueJson(value);
            }
            break;
    }
    return json;
}

/// Where the view is, the way an object's pose is given: position and orientation.
ordered_json CameraJson(const CameraBrain& camera) {
    const CameraView& view = camera.View();
    // The view holds two points, so the orientation comes from the direction between them: eye (0,
    // 2, -5) and target (0, 2, 0) give (0, 0, 5). The order of the subtraction matters, as the
    // reverse would face backwards.
    Quat rotation = Quat::LookRotation(view.target - view.eye);
    return {{"position", ToJson(view.eye)},
            {"rotation", ordered_json::array({rotation.x, rotation.y, rotation.z, rotation.w})},
            {"fieldOfView", view.fieldOfView},
            {"aspect", camera.Aspect()}};
}

}  // namespace

std::string DumpState(const Scene& scene, int64_t frames, double time, KeyValueStore& store,
                      const EventLog& events, const CameraBrain* camera) {
    ordered_json objects = ordered_json::array();
    for (ObjectId id : scene.ObjectsInCreationOrder()) {
        const SceneObject* object = scene.Get(id);
        // Skips ids that no longer resolve, and templates. StateHash applies the same filter, so
        // the hash in the dump covers the same objects that are listed.
        if (object && !object->IsTemplate()) {
            objects.push_back(ObjectJson(scene, *object));
        }
    }
    // Created as an object so that an empty store prints as {}; a default-made value would print
    // as null.
    ordered_json storeJson = ordered_json::object();
    for (const auto& [key, value] : store.All()) {
        storeJson[key] = value;
    }
    ordered_json eventsJson = ordered_json::array();
    for (const Event& event : events.All()) {
        eventsJson.push_back(EventJson(event));
    }
    // The hash is written as hex text because many JSON readers hold numbers as doubles, which are
    // exact only up to 2^53. It covers the scene's objects alone, so two dumps with equal hashes
    // can still differ in time, store, events or camera.
    ordered_json dump = {{"frame", frames},
                         {"time", time},
                         {"stateHash", HashHex(StateHash(scene))},
                         {"objects", std::move(objects)},
                         {"store", std::move(storeJson)},
                         {"events", std::move(eventsJson)}};
    // Without a camera the key is absent, not null.
    if (camera) {
        dump["camera"] = CameraJson(*camera);
    }
    // Indents by one space per level, which puts values on lines of their own and lets two dumps
    // be compared line by line. The library throws here if a string is not valid UTF-8.
    return dump.dump(1) + "\n";
}

}  // namespace hop

#include "engine/serial/SceneFile.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/Fnv1a.h"
#include "engine/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/serial/CopyCycles.h"
#include "engine/serial/FileLimits.h"
#include "engine/serial/JsonFieldReader.h"
#include "engine/serial/SceneCheckRecord.h"
#include "engine/serial/TemplateExpansion.h"

namespace hop {

using nlohmann::ordered_json;

namespace {

/// The entry's name as placed (retargeted); found is its "name" value, or nullptr.
std::string NameOf(const ordered_json* found, const Retarget* retarget, const std::string& path) {
    if (!found) {
        throw SceneError(path, "missing \"name\"");
    }
    std::string name = found->is_string() ? found->get<std::string>() : std::string();
    ApplyRetarget(name, retarget);
    if (name.empty() || name.find('/') != std::string::npos) {
        throw SceneError(path + ".name", "expected a non-empty name without '/'");
    }
    return name;
}

/// Every value in value, itself included.
int64_t CountValues(const ordered_json& value) {
    int64_t count = 0;
    std::vector<const ordered_json*> open = {&value};
    while (!open.empty()) {
        const ordered_json* next = open.back();
        open.pop_back();
        ++count;
        if (next->is_structured()) {
            for (const ordered_json& element : *next) {
                open.push_back(&element);
            }
        }
    }
    return count;
}

/// Builds one scene file into a scene: objects and components first, then every field (so
/// references may point forward), then the awake calls in file order. Given the content sizes a
/// first build recorded, it leaves the content of placed copies inactive at load for when the
/// scene first needs it; it then stays with the scene to build it.
class Builder final : public DeferredContentBuilder {
public:
    Builder(std::shared_ptr<const ordered_json> document, Scene& scene,
            std::shared_ptr<const ContentSizes> sizes)
        : documentHeld_(std::move(document)),
          document_(*documentHeld_),
          scene_(scene),
          sizes_(std::move(sizes)) {}

    void Run() {
        RequireKeys(document_, "scene", {"name", "materials", "clips", "templates", "objects"});
        ReadMaterials();
        ReadClips();
        const ordered_json& templates = ArrayAt(document_, "templates", "scene");
        for (size_t i = 0; i < templates.size(); ++i) {
            std::string path = "templates[" + std::to_string(i) + "]";
            BuildObject({templates[i]}, nullptr, "", path, true, 0);
        }
        const ordered_json& objects = ArrayAt(document_, "objects", "scene");
        if (objects.empty()) {
            throw SceneError("objects", "the scene has no objects, so nothing would ever run");
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            std::string path = "objects[" + std::to_string(i) + "]";
            roots_.push_back(BuildObject({objects[i]}, nullptr, "", path, false, 0));
        }
        // Taken, as reading a reference into deferred content builds it and lists its fields.
        std::vector<PendingFields> pending = std::move(pendingFields_);
        pendingFields_.clear();
        ReadFields(pending);
        // Only once every reference is set can a component judge its values; templates are
        // judged in their placed copies. Deferred content was judged by the first build.
        for (const PendingFields& entry : pending) {
            const Component* component = scene_.Get(entry.component);
            std::string fault;
            if (component && !component->Object().IsTemplate() && !component->Validate(fault)) {
                throw SceneError(entry.path, fault);
            }
        }
        RefuseEndlessCopies(pending);
        for (const PendingFields& entry : pending) {
            const Component* component = scene_.Get(entry.component);
            std::vector<std::string> found;
            if (component && !component->Object().IsTemplate()) {
                component->Warn(found);
            }
            for (const std::string& warning : found) {
                warnings_.push_back(Printable(entry.path + ": warning: " + warning));
            }
        }
        scene_.SetLoading(false);
        loadingSet_ = false;
        for (ObjectId root : roots_) {
            if (SceneObject* object = scene_.Get(root)) {
                scene_.AwakeTree(*object);
            }
        }
    }

    /// Warnings of the last Run, each one line with its JSON path.
    const std::vector<std::string>& Warnings() const { return warnings_; }
    /// The content sizes of the placed copies inactive at load, when no sizes were given.
    ContentSizes& Recorded() { return recorded_; }

    void BuildContent(SceneObject& object) override {
        auto found = std::find_if(deferred_.begin(), deferred_.end(), [&](const Deferred& entry) {
            return entry.serial == object.SerialNumber();
        });
        HOP_ASSERT(found != deferred_.end());
        found->serial = 0;
        // The same document built this content once already, so it builds without fault now.
        BuildParts(found->view, object, found->key, found->path, false, found->depth);
        std::vector<PendingFields> pending = std::move(pendingFields_);
        pendingFields_.clear();
        ReadFields(pending);
    }

    void BeginLoading() {
        scene_.SetLoading(true);
        loadingSet_ = true;
    }

    /// Ends a load that stopped at a fault.
    void EndLoading() {
        if (loadingSet_) {
            scene_.SetLoading(false);
            loadingSet_ = false;
        }
    }

private:
    struct PendingFields {
        ComponentId component;
        const ordered_json* fields;  // in the document or in one of expansions_
        std::string path;            // of the component entry
    };

    void ReadFields(const std::vector<PendingFields>& pending) {
        FieldResolvers resolve{[this](const std::string& path) { return Resolve(path); },
                               [this](const std::string& name) { return FindMaterial(name); },
                               [this](const std::string& name) { return FindClip(name); }};
        for (const PendingFields& entry : pending) {
            JsonFieldReader reader(*entry.fields, entry.path + ".fields", resolve);
            reader.ReadInto(*scene_.Get(entry.component));
        }
    }

    void RefuseEndlessCopies(const std::vector<PendingFields>& pending) const {
        std::vector<ComponentId> components;
        components.reserve(pending.size());
        for (const PendingFields& entry : pending) {
            components.push_back(entry.component);
        }
        std::string fault;
        int cycle = FindCopyCycle(scene_, components, fault);
        if (cycle >= 0) {
            throw SceneError(pending[static_cast<size_t>(cycle)].path, fault);
        }
    }

    void ReadMaterials() {
        auto found = document_.find("materials");
        if (found == document_.end()) {
            return;
        }
        if (!found->is_object()) {
            throw SceneError("materials", "expected an object of name: colour");
        }
        for (const auto& [name, colour] : found->items()) {
            materials_.push_back({name, ReadColor(colour, "materials." + name)});
        }
    }

    const Material* FindMaterial(const std::string& name) const {
        for (const Material& material : materials_) {
            if (material.name == name) {
                return &material;
            }
        }
        return nullptr;
    }

    void ReadClips() {
        auto found = document_.find("clips");
        if (found == document_.end()) {
            return;
        }
        if (!found->is_object()) {
            throw SceneError("clips", "expected an object of name: list of notes");
        }
        for (const auto& [name, recipe] : found->items()) {
            clips_.push_back(ReadClip(name, recipe, "clips." + name));
        }
    }

    const AudioClip* FindClip(const std::string& name) const {
        for (const AudioClip& clip : clips_) {
            if (clip.name == name) {
                return &clip;
            }
        }
        return nullptr;
    }

    /// An object entry as the builder reads it: its strings retargeted by retarget and, for
    /// the root of a placed copy, the placement's changes laid over it (their strings retargeted
    /// by changesRetarget).
    struct EntryView {
        const ordered_json& entry;
        const Retarget* retarget = nullptr;
        const RootChanges* changes = nullptr;
        const Retarget* changesRetarget = nullptr;

        /// The value of one of the own keys of RootChanges, and the retarget of its strings.
        std::pair<const ordered_json*, const Retarget*> Own(size_t key) const {
            if (changes && changes->keys[key]) {
                return {changes->keys[key], changesRetarget};
            }
            auto found = entry.find(RootChanges::kKeys[key]);
            return {found != entry.end() ? &*found : nullptr, retarget};
        }
    };

    /// Builds one object entry under parent, whose path as loaded is parentKey.
    ObjectId BuildObject(const EntryView& view, SceneObject* parent, const std::string& parentKey,
                         const std::string& path, bool isTemplate, int depth) {
        const ordered_json& entry = view.entry;
        bool placedRoot = std::exchange(placingRoot_, false);
        if (entry.is_object() && entry.contains("instance")) {
            if (!parent && isTemplate) {
                throw SceneError(path, "a template cannot itself be a placed template");
            }
            std::string placedPath = parent ? parentKey : std::string(isTemplate ? "#" : "");
            return PlaceTemplate(entry, view.retarget, parent, parentKey, path, placedPath,
                                 isTemplate, depth);
        }
        RequireKeys(entry, path,
                    {"name", "active", "position", "euler", "scale", "components", "children"});
        auto [nameValue, nameRetarget] = view.Own(RootChanges::kName);
        std::string name = NameOf(nameValue, nameRetarget, path);
        if (++objectCount_ > kMaxSceneObjects) {
            throw SceneError(path, "more than " + std::to_string(kMaxSceneObjects) +
                                       " objects, the limit for a scene file");
        }
        SceneObject* object =
            isTemplate && !parent ? scene_.CreateTemplate(name) : scene_.CreateObject(name, parent);
        std::string key = parent ? parentKey + "/" + name : (isTemplate ? "#" : "/") + name;
        Register(key, parentKey, *object);
        if (const ordered_json* active = view.Own(RootChanges::kActive).first) {
            if (!active->is_boolean()) {
                throw SceneError(path + ".active", "expected true or false");
            }
            object->SetActive(active->get<bool>());
        }
        JsonPath objectPath(path);
        if (const ordered_json* position = view.Own(RootChanges::kPosition).first) {
            object->SetLocalPosition(ReadVec3(*position, JsonPath(objectPath, "position")));
        }
        if (const ordered_json* euler = view.Own(RootChanges::kEuler).first) {
            object->SetLocalEulerAngles(ReadVec3(*euler, JsonPath(objectPath, "euler")));
        }
        if (const ordered_json* scale = view.Own(RootChanges::kScale).first) {
            object->SetLocalScale(ReadVec3(*scale, JsonPath(objectPath, "scale")));
        }
        if (!placedRoot || isTemplate || object->ActiveSelf()) {
            BuildParts(view, *object, key, path, isTemplate, depth);
        } else if (!sizes_) {
            uint64_t objects = scene_.NextObjectSerial();
            uint64_t components = scene_.NextComponentSerial();
            BuildParts(view, *object, key, path, isTemplate, depth);
            recorded_.push_back({path, scene_.NextObjectSerial() - objects,
                                 scene_.NextComponentSerial() - components});
        } else if (const ContentSize* size = SizeAt(path)) {
            scene_.DeferContent(*object, size->objects, size->components);
            deferred_.push_back({view, object->SerialNumber(), key, path, depth});
        } else {
            BuildParts(view, *object, key, path, isTemplate, depth);
        }
        return object->Id();
    }

    /// Builds an object's components and children from its entry.
    void BuildParts(const EntryView& view, SceneObject& object, const std::string& key,
                    const std::string& path, bool isTemplate, int depth) {
        const ordered_json& entry = view.entry;
        const ordered_json& components = ArrayAt(entry, "components", path);
        for (size_t i = 0; i < components.size(); ++i) {
            const ordered_json* changes = nullptr;
            if (view.changes) {
                for (const auto& [index, fields] : view.changes->fields) {
                    changes = index == i ? fields : changes;
                }
            }
            AddComponent(object, components[i], view.retarget, changes, view.changesRetarget,
                         path + ".components[" + std::to_string(i) + "]");
        }
        const ordered_json& children = ArrayAt(entry, "children", path);
        for (size_t i = 0; i < children.size(); ++i) {
            BuildObject({children[i], view.retarget}, &object, key,
                        path + ".children[" + std::to_string(i) + "]", isTemplate, depth);
        }
    }

    /// Builds a placed template. A placement that changes only the copy's root reads the
    /// template where it stands, copying only the fields it changes or retargets; one whose
    /// overrides reach further is laid out whole as JSON first.
    ObjectId PlaceTemplate(const ordered_json& entry, const Retarget* retarget, SceneObject* parent,
                           const std::string& parentKey, const std::string& path,
                           const std::string& placedPath, bool isTemplate, int depth) {
        const ordered_json& templates = ArrayAt(document_, "templates", "scene");
        TemplatePlacement placement =
            FindPlacement(templates, entry, retarget, path, placedPath, depth);
        if (std::optional<RootChanges> changes = RootOnlyChanges(*placement.tree, entry)) {
            const RootChanges& kept = rootChanges_.emplace_back(std::move(*changes));
            const Retarget& own = retargets_.emplace_back(
                Retarget{"#" + placement.templateName, placement.instancePath, nullptr});
            const Retarget& ofEntry = retargets_.emplace_back(
                Retarget{"#" + placement.templateName, placement.instancePath, retarget});
            placingRoot_ = true;
            return BuildObject({*placement.tree, &own, &kept, &ofEntry}, parent, parentKey, path,
                               isTemplate, depth + 1);
        }
        const ordered_json* placed = &entry;
        if (RetargetsAny(entry, retarget)) {
            placed = &expansions_.emplace_back(entry);
            RetargetAll(expansions_.back(), retarget);
        }
        expansions_.push_back(ExpandInstance(templates, *placed, path, placedPath, depth));
        placingRoot_ = true;
        return BuildObject({expansions_.back()}, parent, parentKey, path, isTemplate, depth + 1);
    }

    void AddComponent(SceneObject& object, const ordered_json& entry, const Retarget* retarget,
                      const ordered_json* changes, const Retarget* changesRetarget,
                      const std::string& path) {
        RequireKeys(entry, path, {"type", "fields"});
        if (++componentCount_ > kMaxSceneComponents) {
            throw SceneError(path, "more than " + std::to_string(kMaxSceneComponents) +
                                       " components, the limit for a scene file");
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            throw SceneError(path, "missing \"type\"");
        }
        std::string typeName = type->get<std::string>();
        ApplyRetarget(typeName, retarget);
        const ComponentTypeInfo* info = ComponentRegistry::Get().Find(typeName);
        if (!info) {
            throw SceneError(path + ".type", "unknown component \"" + typeName + "\"");
        }
        Component* component = object.AddComponent(info->create());
        static const ordered_json kNoFields = ordered_json::object();
        auto found = entry.find("fields");
        const ordered_json* fields = found != entry.end() ? &*found : &kNoFields;
        if (changes || RetargetsAny(*fields, retarget)) {
            ordered_json& placed = expansions_.emplace_back(*fields);
            RetargetAll(placed, retarget);
            if (changes) {
                for (const auto& [field, value] : changes->items()) {
                    ordered_json changed = value;
                    RetargetAll(changed, changesRetarget);
                    placed[field] = std::move(changed);
                }
            }
            fields = &placed;
        }
        fieldValues_ += CountValues(*fields);
        if (fieldValues_ > kMaxSceneFieldValues) {
            throw SceneError(path + ".fields", "more than " + std::to_string(kMaxSceneFieldValues) +
                                                   " field values, the limit for a scene file");
        }
        pendingFields_.push_back({component->Id(), fields, path});
    }

    /// Notes where a path as loaded leads. Like a walk from the roots by name, the first root
    /// of a name and the first child of a name under it count; deferred content is found the
    /// same way when built, however the scene has changed since the load.
    void Register(const std::string& key, const std::string& parentKey, const SceneObject& object) {
        const SceneObject* parent = object.Parent();
        if (parent) {
            auto above = loaded_.find(parentKey);
            if (above == loaded_.end() || above->second != parent->Id()) {
                return;
            }
        }
        loaded_.emplace(key, object.Id());
    }

    SceneObject* Resolve(const std::string& path) {
        bool isTemplate = path.rfind('#', 0) == 0;
        if (!isTemplate && path.rfind('/', 0) != 0) {
            return nullptr;
        }
        // Every step names a child: "/Levels/Level_01/" or "/Levels//Level_01" name none.
        if (path.size() < 2 || path.back() == '/' || path.find("//") != std::string::npos) {
            return nullptr;
        }
        for (;;) {
            if (auto found = loaded_.find(path); found != loaded_.end()) {
                return scene_.Get(found->second);
            }
            // Below an object whose content is not built yet: build it and look again.
            SceneObject* above = DeferredAbove(path);
            if (!above) {
                return nullptr;
            }
            scene_.BuildDeferredContent(above->Id());
        }
    }

    /// The nearest object above path, as loaded, if its content is deferred.
    SceneObject* DeferredAbove(const std::string& path) const {
        for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
             slash = path.rfind('/', slash - 1)) {
            auto found = loaded_.find(path.substr(0, slash));
            if (found != loaded_.end()) {
                SceneObject* object = scene_.Get(found->second);
                return object && object->HasDeferredContent() ? object : nullptr;
            }
        }
        return nullptr;
    }

    const ContentSize* SizeAt(const std::string& path) const {
        auto found = std::find_if(sizes_->begin(), sizes_->end(),
                                  [&](const ContentSize& size) { return size.path == path; });
        return found != sizes_->end() ? &*found : nullptr;
    }

    /// Content left for later: how its entry is read, the serial number of its object (0 once
    /// built), its path as loaded and in the file.
    struct Deferred {
        EntryView view;
        uint64_t serial = 0;
        std::string key;
        std::string path;
        int depth = 0;
    };

    std::shared_ptr<const ordered_json> documentHeld_;
    const ordered_json& document_;
    Scene& scene_;
    std::shared_ptr<const ContentSizes> sizes_;  // none: record them
    ContentSizes recorded_;
    std::deque<Deferred> deferred_;
    std::unordered_map<std::string, ObjectId> loaded_;
    // Placed templates laid out as JSON, and the fields placed copies change or retarget; they
    // stay until the fields they hold have been read. Deques, so what was kept stays in place.
    std::deque<ordered_json> expansions_;
    std::deque<RootChanges> rootChanges_;
    std::deque<Retarget> retargets_;
    std::vector<ObjectId> roots_;
    std::vector<PendingFields> pendingFields_;
    std::vector<Material> materials_;
    std::vector<AudioClip> clips_;
    std::vector<std::string> warnings_;
    int64_t objectCount_ = 0;
    int64_t componentCount_ = 0;
    int64_t fieldValues_ = 0;
    bool loadingSet_ = false;
    bool placingRoot_ = false;  // the next object built is the root of a placed copy
};

}  // namespace

SceneFile::SceneFile() = default;
SceneFile::~SceneFile() = default;
SceneFile::SceneFile(SceneFile&&) noexcept = default;
SceneFile& SceneFile::operator=(SceneFile&&) noexcept = default;

std::unique_ptr<SceneFile> SceneFile::Read(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadLimitedFile(path, kSceneFileLimits, text, error)) {
        return nullptr;
    }
    std::unique_ptr<SceneFile> file = Parse(text, path, error);
    if (!file) {
        return nullptr;
    }
    if (!file->document_->contains("name")) {
        file->name_ = std::filesystem::path(path).stem().string();
    }
    // Without a record the file is checked whole at load, as any scene may be.
    std::string recordPath = CheckRecordPath(path);
    std::error_code fault;
    if (std::filesystem::exists(recordPath, fault)) {
        std::string record;
        std::string why;
        if (ReadLimitedFile(recordPath, kCheckRecordLimits, record, why)) {
            file->TakeCheckRecord(record, recordPath);
        } else {
            file->recordProblem_ = "warning: " + why + "; the whole scene is checked at load";
        }
    }
    return file;
}

std::unique_ptr<SceneFile> SceneFile::Parse(const std::string& text, const std::string& label,
                                            std::string& error) {
    if (!CheckJsonSize(text, kSceneFileLimits, label, error)) {
        return nullptr;
    }
    std::unique_ptr<SceneFile> file(new SceneFile());
    file->label_ = label;
    file->textHash_ = Fnv1a64(text);
    // A number beyond the range of a double fails as out_of_range, not as parse_error.
    try {
        file->document_ = std::make_shared<const ordered_json>(ordered_json::parse(text));
    } catch (const ordered_json::exception& fault) {
        error = label + ": malformed JSON: " + fault.what();
        return nullptr;
    }
    const ordered_json& document = *file->document_;
    if (!document.is_object()) {
        error = label + ": scene: expected an object";
        return nullptr;
    }
    auto name = document.find("name");
    if (name != document.end()) {
        if (!name->is_string()) {
            error = label + ": scene.name: expected a string";
            return nullptr;
        }
        file->name_ = name->get<std::string>();
    } else {
        file->name_ = "scene";
    }
    return file;
}

bool SceneFile::Build(Scene& scene, std::string& error, std::vector<std::string>* warnings) const {
    auto owned = std::make_unique<Builder>(document_, scene, deferrable_);
    Builder* builder = owned.get();
    bool checksWhole = !deferrable_;
    if (!checksWhole) {
        scene.SetContentBuilder(std::move(owned));
    }
    try {
        builder->BeginLoading();
        builder->Run();
    } catch (const SceneError& fault) {
        error = label_ + ": " + fault.what();
        builder->EndLoading();
        return false;
    } catch (const ordered_json::exception& fault) {
        error = label_ + ": " + fault.what();
        builder->EndLoading();
        return false;
    }
    if (checksWhole) {
        deferrable_ = std::make_shared<const ContentSizes>(std::move(builder->Recorded()));
        checkWarnings_ = builder->Warnings();
    }
    if (warnings) {
        if (!recordProblem_.empty()) {
            warnings->push_back(std::exchange(recordProblem_, std::string()));
        }
        for (const std::string& warning : checkWarnings_) {
            warnings->push_back(label_ + ": " + warning);
        }
    }
    scene.SetName(name_);
    return true;
}

std::string SceneFile::CheckRecord() const {
    if (!deferrable_) {
        return "";
    }
    return WriteCheckRecord(textHash_, {*deferrable_, checkWarnings_});
}

bool SceneFile::TakeCheckRecord(const std::string& recordText, const std::string& recordLabel) {
    std::string why = "over the limit of " + std::to_string(kCheckRecordLimits.maxBytes) + " bytes";
    std::optional<SceneCheck> check;
    if (recordText.size() <= kCheckRecordLimits.maxBytes) {
        check = ReadCheckRecord(recordText, textHash_, why);
    }
    if (!check) {
        recordProblem_ =
            "warning: " + recordLabel + ": " + why + "; the whole scene is checked at load";
        return false;
    }
    deferrable_ = std::make_shared<const ContentSizes>(std::move(check->deferrable));
    checkWarnings_ = std::move(check->warnings);
    recordProblem_.clear();
    return true;
}

std::string SceneFile::CheckRecordPath(const std::string& scenePath) {
    std::filesystem::path path(scenePath);
    return path.replace_extension(".check.txt").string();
}

}  // namespace hop

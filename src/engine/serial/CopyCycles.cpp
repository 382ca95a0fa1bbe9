#include "engine/serial/CopyCycles.h"

#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace hop {

namespace {

/// Reads the object reference fields named in wanted, in the order the class lists them.
class CopiedFieldReader final : public FieldVisitor {
public:
    explicit CopiedFieldReader(const std::vector<std::string>& wanted) : wanted_(wanted) {}

    struct Found {
        const char* field;
        ObjectRef target;
    };
    std::vector<Found> found;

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
    void Visit(const char* name, ObjectRef& value) override {
        for (const std::string& field : wanted_) {
            if (field == name) {
                found.push_back({name, value});
            }
        }
    }
    void Visit(const char*, std::vector<ObjectRef>&) override {}
    void VisitComponent(const char*, ComponentId&, ComponentTypeId) override {}
    void VisitComponentList(const char*, ComponentRefList&, ComponentTypeId) override {}
    void VisitStructList(const char*, StructList&) override {}

private:
    const std::vector<std::string>& wanted_;
};

/// One copied field of one component: copying target copies every copier inside it.
struct Copier {
    size_t component;  // index into the components given
    const Component* owner;
    const char* field;
    const SceneObject* target;
};

std::vector<Copier> FindCopiers(const Scene& scene, const std::vector<ComponentId>& components) {
    std::vector<Copier> copiers;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = scene.Get(components[i]);
        const ComponentTypeInfo* info =
            component ? ComponentRegistry::Get().Find(component->TypeId()) : nullptr;
        if (!info || info->copiedFields.empty()) {
            continue;
        }
        CopiedFieldReader reader(info->copiedFields);
        component->Reflect(reader);
        for (const CopiedFieldReader::Found& found : reader.found) {
            if (const SceneObject* target = scene.Get(found.target.id)) {
                copiers.push_back({i, component, found.field, target});
            }
        }
    }
    return copiers;
}

/// Depth-first search for a way back to a copier on the current path.
class CycleSearch {
public:
    explicit CycleSearch(const std::vector<Copier>& copiers) : copiers_(copiers) {
        for (size_t i = 0; i < copiers.size(); ++i) {
            byTarget_[copiers[i].target].push_back(i);
        }
        // Copying a tree copies every copier at or below its root: the edges run from the
        // copier of an ancestor to the copier inside.
        next_.resize(copiers.size());
        for (size_t j = 0; j < copiers.size(); ++j) {
            for (const SceneObject* up = &copiers[j].owner->Object(); up; up = up->Parent()) {
                auto found = byTarget_.find(up);
                if (found == byTarget_.end()) {
                    continue;
                }
                for (size_t i : found->second) {
                    next_[i].push_back(j);
                }
            }
        }
        state_.assign(copiers.size(), kUnseen);
    }

    /// A cycle as the copiers along it, first to last; empty when there is none.
    std::vector<size_t> Find() {
        for (size_t start = 0; start < copiers_.size(); ++start) {
            if (state_[start] == kUnseen && Visit(start)) {
                return cycle_;
            }
        }
        return {};
    }

private:
    enum State { kUnseen, kOnPath, kDone };

    // Iterative, so a long chain of copiers cannot run the stack out.
    bool Visit(size_t start) {
        std::vector<std::pair<size_t, size_t>> stack = {{start, 0}};
        state_[start] = kOnPath;
        while (!stack.empty()) {
            auto& [node, edge] = stack.back();
            if (edge == next_[node].size()) {
                state_[node] = kDone;
                stack.pop_back();
                continue;
            }
            size_t to = next_[node][edge++];
            if (state_[to] == kOnPath) {
                size_t first = 0;
                while (stack[first].first != to) {
                    ++first;
                }
                for (size_t k = first; k < stack.size(); ++k) {
                    cycle_.push_back(stack[k].first);
                }
                return true;
            }
            if (state_[to] == kUnseen) {
                state_[to] = kOnPath;
                stack.push_back({to, 0});
            }
        }
        return false;
    }

    const std::vector<Copier>& copiers_;
    std::unordered_map<const SceneObject*, std::vector<size_t>> byTarget_;
    std::vector<std::vector<size_t>> next_;
    std::vector<State> state_;
    std::vector<size_t> cycle_;
};

std::string Describe(const Copier& copier) {
    return std::string(copier.owner->TypeName()) + "." + copier.field + " copies " +
           copier.target->Path();
}

}  // namespace

int FindCopyCycle(const Scene& scene, const std::vector<ComponentId>& components,
                  std::string& fault) {
    std::vector<Copier> copiers = FindCopiers(scene, components);
    std::vector<size_t> cycle = CycleSearch(copiers).Find();
    if (cycle.empty()) {
        return -1;
    }
    const Copier& first = copiers[cycle.front()];
    fault = first.owner->Object().Path() + ": " + Describe(first);
    for (size_t k = 1; k < cycle.size(); ++k) {
        fault += ", which holds " + copiers[cycle[k]].owner->Object().Path() + " whose " +
                 Describe(copiers[cycle[k]]);
    }
    fault += ", which holds this " + std::string(first.owner->TypeName()) +
             " again: each copy would make more without end";
    return static_cast<int>(first.component);
}

}  // namespace hop

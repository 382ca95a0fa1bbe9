#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace hop::test {

/// Appends "<name>:<event>" to a shared journal on every life-cycle call.
class Journal : public Component {
    HOP_COMPONENT(Journal)
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    std::string tag;
    ObjectRef target;
    Ref<Journal> peer;
    int32_t count = 0;

    void Awake() override { Log().push_back(tag + ":awake"); }
    void Start() override { Log().push_back(tag + ":start"); }
    void Update() override {
        ++count;
        Log().push_back(tag + ":update");
    }
    void Reflect(FieldVisitor& v) override {
        v.Visit("tag", tag);
        v.Visit("target", target);
        v.Visit("peer", peer);
        v.Visit("count", count);
    }
};

/// One field of every list kind, for copies.
class Roster : public Component {
    HOP_COMPONENT(Roster)
public:
    struct Entry {
        std::string label;
        Ref<Journal> member;
        void Reflect(FieldVisitor& v) {
            v.Visit("label", label);
            v.Visit("member", member);
        }
    };
    std::string title;
    std::vector<Material> materials;
    std::vector<Ref<Journal>> members;
    std::vector<Entry> entries;

    void Reflect(FieldVisitor& v) override {
        v.Visit("title", title);
        v.Visit("materials", materials);
        v.Visit("members", members);
        v.VisitList("entries", entries);
    }
};

}  // namespace hop::test

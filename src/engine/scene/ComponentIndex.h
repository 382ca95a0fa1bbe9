#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/Ids.h"

namespace hop {

/// The scene's component handles in creation order (the update order) and by class. Each
/// component carries its creation number, so one built later in a place kept for it (content a
/// loader left for later) is listed where it would have been.
class ComponentIndex {
public:
    /// Lists a component of class type, by its creation number, in both its lists.
    void Add(ComponentId id, ComponentTypeId type, uint64_t serial) {
        if (byType_.size() <= type) {
            byType_.resize(type + 1);
        }
        Insert(all_, id, serial);
        Insert(byType_[type], id, serial);
    }
    /// Every component in creation order; removed ones stay until Compact.
    const std::vector<ComponentId>& InCreationOrder() const { return all_.ids; }
    /// The creation numbers of InCreationOrder, in step with it.
    const std::vector<uint64_t>& SerialsInCreationOrder() const { return all_.serials; }
    /// Where the component with this creation number stands in InCreationOrder.
    size_t PositionOf(uint64_t serial) const {
        auto at = std::lower_bound(all_.serials.begin(), all_.serials.end(), serial);
        return static_cast<size_t>(at - all_.serials.begin());
    }
    /// The components of one class in creation order; removed ones stay until Compact.
    const std::vector<ComponentId>& OfType(ComponentTypeId type) const {
        static const std::vector<ComponentId> kNone;
        return type < byType_.size() ? byType_[type].ids : kNone;
    }
    /// Drops every handle gone(id) says was removed, keeping the order of the rest.
    template <class Gone>
    void Compact(Gone gone) {
        Compact(all_, gone);
        for (List& list : byType_) {
            Compact(list, gone);
        }
    }

private:
    struct List {
        std::vector<ComponentId> ids;
        std::vector<uint64_t> serials;
    };

    static void Insert(List& list, ComponentId id, uint64_t serial) {
        if (list.serials.empty() || list.serials.back() < serial) {
            list.ids.push_back(id);
            list.serials.push_back(serial);
            return;
        }
        auto at = std::upper_bound(list.serials.begin(), list.serials.end(), serial);
        list.ids.insert(list.ids.begin() + (at - list.serials.begin()), id);
        list.serials.insert(at, serial);
    }

    template <class Gone>
    static void Compact(List& list, Gone gone) {
        size_t kept = 0;
        for (size_t i = 0; i < list.ids.size(); ++i) {
            if (!gone(list.ids[i])) {
                list.ids[kept] = list.ids[i];
                list.serials[kept] = list.serials[i];
                ++kept;
            }
        }
        list.ids.resize(kept);
        list.serials.resize(kept);
    }

    List all_;
    std::vector<List> byType_;
};

}  // namespace hop

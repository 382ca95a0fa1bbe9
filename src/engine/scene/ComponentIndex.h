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
    /// Lists a component whose Awake has run: the ones the update pass looks at.
    void AddWoken(ComponentId id, uint64_t serial) { Insert(woken_, id, serial); }
    /// The woken components in creation order; removed ones stay until Compact.
    const std::vector<ComponentId>& WokenInCreationOrder() const { return woken_.ids; }
    /// The creation numbers of WokenInCreationOrder, in step with it.
    const std::vector<uint64_t>& WokenSerials() const { return woken_.serials; }
    /// Where the woken component with this creation number stands in WokenInCreationOrder.
    size_t WokenPositionOf(uint64_t serial) const {
        auto at = std::lower_bound(woken_.serials.begin(), woken_.serials.end(), serial);
        return static_cast<size_t>(at - woken_.serials.begin());
    }
    /// The components of one class in creation order; removed ones stay until Compact.
    const std::vector<ComponentId>& OfType(ComponentTypeId type) const {
        static const std::vector<ComponentId> kNone;
        return type < byType_.size() ? byType_[type].ids : kNone;
    }
    /// Drops the woken handles idle(id) says will never update again, keeping the order of the
    /// rest; the other lists stay as they are.
    template <class Idle>
    void CompactWoken(Idle idle) {
        Compact(woken_, idle);
    }
    /// Drops every handle gone(id) says was removed, keeping the order of the rest, and the
    /// woken ones idle(id) says will never update again.
    template <class Gone, class Idle>
    void Compact(Gone gone, Idle idle) {
        Compact(all_, gone);
        for (List& list : byType_) {
            Compact(list, gone);
        }
        Compact(woken_, [&](ComponentId id) { return gone(id) || idle(id); });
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
    List woken_;
};

}  // namespace hop

#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/Ids.h"

namespace hop {

/// The scene's component handles in creation order (the update order) and by class.
class ComponentIndex {
public:
    /// Lists a new component of class type at the end of both its lists.
    void Add(ComponentId id, ComponentTypeId type) {
        order_.push_back(id);
        if (byType_.size() <= type) {
            byType_.resize(type + 1);
        }
        byType_[type].push_back(id);
    }
    /// Every component in creation order; removed ones stay until Compact.
    const std::vector<ComponentId>& InCreationOrder() const { return order_; }
    /// The components of one class in creation order; removed ones stay until Compact.
    const std::vector<ComponentId>& OfType(ComponentTypeId type) const {
        static const std::vector<ComponentId> kNone;
        return type < byType_.size() ? byType_[type] : kNone;
    }
    /// Drops every handle gone(id) says was removed, keeping the order of the rest.
    template <class Gone>
    void Compact(Gone gone) {
        order_.erase(std::remove_if(order_.begin(), order_.end(), gone), order_.end());
        for (auto& list : byType_) {
            list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
        }
    }

private:
    std::vector<ComponentId> order_;
    std::vector<std::vector<ComponentId>> byType_;
};

}  // namespace hop

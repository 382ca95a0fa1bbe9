#pragma once

#include <btBulletDynamicsCommon.h>

namespace hop {

/// Bullet's collision dispatcher with room for its list of touching pairs made up front, so a
/// fresh world does not grow the list as a battle's contacts climb to their peak.
class ReservedDispatcher : public btCollisionDispatcher {
public:
    /// A dispatcher for configuration with room for pairs touching pairs.
    ReservedDispatcher(btCollisionConfiguration* configuration, int pairs);
};

}  // namespace hop

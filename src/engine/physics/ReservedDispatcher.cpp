#include "engine/physics/ReservedDispatcher.h"

namespace hop {

ReservedDispatcher::ReservedDispatcher(btCollisionConfiguration* configuration, int pairs)
    : btCollisionDispatcher(configuration) {
    m_manifoldsPtr.reserve(pairs);
}

}  // namespace hop

#include "engine/physics/HeldBodyContacts.h"

namespace hop {

namespace {

// How far a held body may be sunk into the static it stands on and still count as standing on
// it (units land on the battlefield up to a few centimetres in). A ledge lower than this beside
// a held body is not felt.
constexpr btScalar kStandingSink = 0.05f;

/// Whether body is held at its height and upright, and the static below it (its top at most
/// kStandingSink above the body's bottom), as the broadphase sees them.
bool StandsHeldOn(const btBroadphaseProxy& bodyProxy, const btBroadphaseProxy& staticProxy) {
    const auto* body =
        btRigidBody::upcast(static_cast<const btCollisionObject*>(bodyProxy.m_clientObject));
    const auto* other = static_cast<const btCollisionObject*>(staticProxy.m_clientObject);
    if (!body || body->isStaticOrKinematicObject() || !other->isStaticObject() ||
        other->isKinematicObject()) {
        return false;
    }
    if (body->getLinearFactor().y() != 0.0f || body->getAngularFactor().x() != 0.0f ||
        body->getAngularFactor().z() != 0.0f) {
        return false;
    }
    // Both boxes are widened by the contact threshold on every side.
    btScalar widening = 2.0f * gContactBreakingThreshold;
    return staticProxy.m_aabbMax.y() - bodyProxy.m_aabbMin.y() <= kStandingSink + widening;
}

}  // namespace

void SkipHeldBodiesOnStatics(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
    const btBroadphaseProxy& first = *pair.m_pProxy0;
    const btBroadphaseProxy& second = *pair.m_pProxy1;
    if (!StandsHeldOn(first, second) && !StandsHeldOn(second, first)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // The contact points found before the body was held would still be solved.
    if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
}

}  // namespace hop

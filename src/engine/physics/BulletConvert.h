#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "common/Quat.h"
#include "common/Vec3.h"

namespace hop {

/// Our vector as Bullet's.
inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
/// Our orientation as Bullet's (both are x, y, z, w unit quaternions).
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
/// Bullet's vector as ours.
inline Vec3 ToVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
/// Bullet's orientation as ours.
inline Quat ToQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace hop

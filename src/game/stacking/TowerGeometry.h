#pragma once

#include <cstdint>

#include "common/Vec3.h"

namespace hop {

class SceneObject;

/// Where a block comes to rest on top of the rising tower: straight on the top block.
Vec3 RisingRestingPoint(const SceneObject& top);

/// The far end of the slide toward the resting point while stackCounter taps have been made:
/// 25 units out along −X when the count is even, along +Z when it is odd.
Vec3 RisingFarPoint(const SceneObject& top, int32_t stackCounter);

/// Where the tap that raises the count from stackCounter makes the next sliding block: the far
/// end of the movement that follows, over the block just placed.
Vec3 RisingSpawnPoint(const SceneObject& placed, int32_t stackCounter);

/// Where a block comes to rest on the straight tower: on top of the last block, one block on.
Vec3 StraightRestingPoint(const SceneObject& top);

/// The far end of the straight slide while stackCounter taps have been made: 25 units out along
/// −X when the count is even, along +X when it is odd.
Vec3 StraightFarPoint(const SceneObject& top, int32_t stackCounter);

/// Where the tap that raises the count from stackCounter makes the next straight block.
Vec3 StraightSpawnPoint(const SceneObject& placed, int32_t stackCounter);

/// Where a sliding block at position heads between its near end pos1 and far end pos2: it turns
/// at either end (isFar records the way it goes) and keeps its way in between.
Vec3 SlideTarget(Vec3 position, Vec3 pos1, Vec3 pos2, bool& isFar);

/// Whether the sliding block's centre is within 1.5 of its lengths of the resting point on the
/// side it comes in from. A block whose length on its slide axis is negative (left by a miss)
/// never is, as it never passes the resting point.
bool IsBlockNear(const SceneObject& block, Vec3 restingPoint, int32_t stackCounter);

/// Snaps the placed block's x and z to whole units, cuts it to its overlap with the top block
/// and centres the kept part over it.
void TrimRising(SceneObject& placed, const SceneObject& top);

/// Turns the still twin of the old top block into the piece cut off the placed block, against
/// the kept part's face on the side the block came from, and lets it fall. Does nothing when
/// the kept part has no width or no depth.
void DropRisingPiece(SceneObject& twin, const SceneObject& placed, int32_t stackCounter);

/// Snaps the placed block's x and z to whole units, cuts its width to its overlap with the top
/// block and sets it on the top block's far half, one block on.
void TrimStraight(SceneObject& placed, const SceneObject& top);

/// Turns the still twin of the old top block into the piece cut off a straight block, beside the
/// kept part on the side the block came from, and lets it fall. Does nothing when the kept part
/// has no width or no depth.
void DropStraightPiece(SceneObject& twin, const SceneObject& placed, int32_t stackCounter);

}  // namespace hop

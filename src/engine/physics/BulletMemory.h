#pragma once

#include <cstddef>

namespace hop {

/// Bullet's memory from the block pool: the world's lists, proxies and tree nodes of one scene
/// are taken again by the next, so a level that grows back to the size of one played before
/// takes nothing from the heap. BulletWorld installs it before main,
/// so every block Bullet frees came from here.
void* AllocateForBullet(size_t size, int alignment);
/// Gives back a block from AllocateForBullet.
void ReleaseForBullet(void* memory);

}  // namespace hop

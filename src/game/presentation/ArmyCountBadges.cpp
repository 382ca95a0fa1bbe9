#include "game/presentation/ArmyCountBadges.h"

#include <algorithm>
#include <cstdio>

#include "common/VectorMath.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/army/BallManager.h"
#include "game/battle/Ball.h"
#include "game/battle/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/PlayerController.h"

namespace hop {

namespace {

/// How much of the side's colour is left in its badge's card.
constexpr float kCardShade = 0.42f;
/// Height of a badge's foot above the middle of the side's units: over their heads.
constexpr float kAboveHeads = 1.1f;
/// The HUD's labels take the screen above this share of its height.
constexpr float kBelowHud = 0.11f;

/// Below this distance between the two sides' middles, the way from one to the other is the
/// one last seen: in the thick of the melee it would swing about.
constexpr float kSteadyApart = 2.0f;

bool Alive(const Fighter* unit, const SceneObject* self) {
    return unit && !unit->isDead && self && self->ActiveInHierarchy();
}

/// The live units of one side: how many, their middle, how far they reach along a way, and the
/// colour they wear.
struct SideView {
    int32_t count = 0;
    Vec3 sum;
    float reach = 0.0f;
    const SkinnedMeshRenderer* look = nullptr;

    void Add(const SceneObject& self) {
        Vec3 at = self.Position();
        sum += at;
        ++count;
        for (const SceneObject* child : self.Children()) {
            look = look ? look : child->GetComponent<SkinnedMeshRenderer>();
        }
    }
    Vec3 Middle() const { return count > 0 ? sum / static_cast<float>(count) : Vec3{}; }
    void Reach(const SceneObject& self, Vec3 way) {
        reach = std::max(reach, Dot(self.Position() - Middle(), way));
    }
    /// Over the heads of the side's edge farthest along way.
    Vec3 Top(Vec3 way) const {
        Vec3 edge = Middle() + way * reach;
        return {edge.x, edge.y + kAboveHeads, edge.z};
    }
};

/// Calls visit(object) for each live unit of the player's army, then of the enemy side.
template <class VisitOurs, class VisitTheirs>
void ForEachLiveUnit(const PlayerController& player, VisitOurs&& ours, VisitTheirs&& theirs) {
    if (const BallManager* army = player.ballManager.Get()) {
        for (const Ref<Ball>& ref : army->balls) {
            const Ball* unit = ref.Get();
            const SceneObject* self = unit ? unit->ball.Get() : nullptr;
            if (Alive(unit, self)) {
                ours(*self);
            }
        }
    }
    if (const LevelController* level = player.levelController.Get()) {
        for (const Ref<Enemy>& ref : level->enemies) {
            const Enemy* unit = ref.Get();
            const SceneObject* self = unit ? unit->OwnObject() : nullptr;
            if (Alive(unit, self)) {
                theirs(*self);
            }
        }
    }
}

void WriteCount(Text& label, int32_t count) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(count));
    label.SetText(digits);
}

/// Shows badge above side with its count, or hides it when the side has nobody left.
void ShowBadge(const ObjectRef& badge, const SideView& side, Vec3 way, int32_t& shownCount) {
    SceneObject* object = badge.Get();
    Text* label = object ? object->GetComponent<Text>() : nullptr;
    if (!label) {
        return;
    }
    object->SetActive(side.count > 0);
    if (side.count == 0) {
        return;
    }
    if (side.count != shownCount) {
        WriteCount(*label, side.count);
        shownCount = side.count;
    }
    if (side.look) {
        label->backColor = ArmyCountBadges::CardColorOf(side.look->material.color);
    }
    label->FloatAbove(side.Top(way), kBelowHud);
}

void HideBadge(const ObjectRef& badge) {
    if (SceneObject* object = badge.Get()) {
        object->SetActive(false);
    }
}

}  // namespace

Color ArmyCountBadges::CardColorOf(Color side) {
    return {side.r * kCardShade, side.g * kCardShade, side.b * kCardShade, 1.0f};
}

void ArmyCountBadges::Reflect(FieldVisitor& v) {
    v.Visit("playerBadge", playerBadge);
    v.Visit("enemyBadge", enemyBadge);
}

void ArmyCountBadges::Update() {
    const Scene& scene = *Engine().scene;
    const GameManager* game = scene.FindObjectOfType<GameManager>();
    const PlayerController* player = scene.FindObjectOfType<PlayerController>();
    if (!game || !player || game->isGameFinished || !player->isStackingFinished ||
        player->isBattleFinished) {
        HideBadge(playerBadge);
        HideBadge(enemyBadge);
        return;
    }
    SideView ours;
    SideView theirs;
    ForEachLiveUnit(
        *player, [&](const SceneObject& self) { ours.Add(self); },
        [&](const SceneObject& self) { theirs.Add(self); });
    // Each badge stands over the far edge of its side as the army faces the enemy: the camera
    // watches from behind the army, so there it covers no unit of either side.
    Vec3 apart = theirs.Middle() - ours.Middle();
    apart.y = 0.0f;
    if (ours.count > 0 && theirs.count > 0 && Length(apart) > kSteadyApart) {
        facing_ = apart / Length(apart);
    }
    ForEachLiveUnit(
        *player, [&](const SceneObject& self) { ours.Reach(self, facing_); },
        [&](const SceneObject& self) { theirs.Reach(self, facing_); });
    ShowBadge(playerBadge, ours, facing_, shownPlayer_);
    ShowBadge(enemyBadge, theirs, facing_, shownEnemy_);
}

}  // namespace hop

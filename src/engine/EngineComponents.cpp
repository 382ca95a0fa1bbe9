#include "engine/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LyingFigures.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SkyBackdrop.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/CountUp.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace hop {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<VirtualCamera>();
    registry.Register<Animator>();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<ParticleBurst>();
    registry.Register<LyingFigures>();
    registry.Register<Button>();
    registry.Register<Text>();
    registry.Register<AudioSource>();
    registry.Register<SkyBackdrop>();
    registry.Register<Panel>();
    registry.Register<CountUp>();
}

}  // namespace hop

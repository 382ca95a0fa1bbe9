#include "engine/EngineComponents.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"

namespace hop {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<VirtualCamera>();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<Button>();
}

}  // namespace hop

/*
 * Finds the renderer once at start, then advances two running offsets and writes them to its
 * material.
 */
#include "world/UVScroller.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void UVScroller::Start() {
  myrender.Set(Object().GetComponent<engine::MeshRenderer>());
  if (!myrender) engine::Log::Errorf("{}: no renderer on its object; nothing scrolls", Describe());
}

void UVScroller::Update() {
  const float dt = static_cast<float>(GetWorld().time().deltaTime);
  // At speedY 0.5, a 0.02 s frame adds 0.01; the offsets grow even when no renderer was found.
  timeWentY += dt * speedY;
  timeWentX += dt * speedX;
  if (engine::MeshRenderer* r = myrender.TryGet())
    r->material().SetTextureOffset(engine::Material::kMainTexture, {timeWentX, timeWentY});
}

// Scene content: which objects, components and settings each scene has. RegisterScenes makes
// every scene known to the engine by name; the app and the tests call it once at start-up.
#pragma once

namespace tessera {

class Engine;
class GameObject;

void RegisterScenes();

// Shared pieces of scene content.
GameObject* MakeMainCamera(Engine& engine, const char* name = "Main Camera");

}  // namespace tessera

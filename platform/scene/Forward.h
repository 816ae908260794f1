/*
 * Names the scene classes so headers can point at them without full definitions.
 */
#pragma once

namespace Engine {

class Component;
class GameObject;
class Scene;
class SceneManager;
class Transform;

}  // namespace Engine

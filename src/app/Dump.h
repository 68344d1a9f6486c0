#pragma once
// `dump [NAME]`: the object tree (or the subtree of one object) with active flags and the states of the
// components a script can check, one object per line, indented by depth.

#include <ostream>
#include <string>

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace app {

// The whole tree: every root in creation order, with the active scene on the first line.
void DumpWorld(engine::World& world, std::ostream& out);
void DumpSubtree(const engine::GameObject& root, std::ostream& out);
// One component as a dump shows it ("Button interactable binding=Engine_Powerup").
std::string DescribeComponent(const engine::Component& component);

}  // namespace app

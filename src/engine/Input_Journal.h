#pragma once
// What reached a World from outside between two frames, in the order it came: a player's or a script's
// tap on a button, a press on a pedal, a typed letter, a back press, an app-state change. While a
// journal records (a run being recorded for replay), each such action notes itself here as it happens.
//
// Which actions count: only those made between frames (the window's events, a script's commands, the
// built-in players), and only the outermost one. What an action sets off (a handler that taps another
// button, a panel that opens) is the game's own doing and comes again by itself when the action is
// replayed; actions inside a frame or while a scene is being built are never outside input.
//
// Entries name what they act on by the object's id and the component's place on it: a replayed run
// builds the same objects in the same order, so the same id is the same thing. The path is kept for
// messages only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Component;
class World;

struct Journal_Entry {
  std::string kind;             // "tap", "toggle", "slide", "relay-down", "back", "app-state", ...
  ObjectId object = 0;          // 0: the action has no target
  std::uint32_t component = 0;  // the component's index on its object
  std::string text;
  std::vector<double> values;
  std::string path;  // the object's path when noted (messages only)
};

class Input_Journal {
 public:
  // The World's journal while one records, else nullptr.
  static Input_Journal* Recording(World& world);
  // Starts recording on the World (a fresh journal), or stops.
  static Input_Journal& Start(World& world);
  static void Stop(World& world);

  // The entries noted since the last Take, oldest first.
  std::vector<Journal_Entry> Take();

  // Notes an entry as it stands, when the World is between frames and no noted action is running: for
  // the outside actions that have no component of their own to go through (a script's settings).
  static void Note(World& world, Journal_Entry entry);

  // An outside action on a component, noted when it begins (see above); what runs while it lives is
  // part of it.
  class Action {
   public:
    Action(const Component& target, std::string_view kind, std::string_view text = {},
           std::vector<double> values = {});
    Action(World& world, std::string_view kind, std::string_view text = {}, std::vector<double> values = {});
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

   private:
    Input_Journal* journal_;
  };

 private:
  void Begin(World& world, Journal_Entry entry);

  bool recording_ = false;
  int depth_ = 0;
  std::vector<Journal_Entry> entries_;
};

}  // namespace engine

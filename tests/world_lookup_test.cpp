// Lookups by name and by component type read indexes the World keeps; they must answer exactly as a
// walk over every object would, through renames, aliases, re-parents, destruction and late components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Shape : public Component {};
class Box : public Shape {};
class Ball : public Shape {};
class Other : public Component {};
// A second base ahead of the component part: the component sits at an offset inside it.
struct Payload {
  virtual ~Payload() = default;
  int data[5] = {1, 2, 3, 4, 5};
};
class Offset : public Payload, public Shape {};

std::vector<std::string> Names(const std::vector<Shape*>& found) {
  std::vector<std::string> out;
  for (const Shape* s : found) out.push_back(s->Object().Name() + ":" + s->TypeName());
  return out;
}

}  // namespace

TEST(WorldLookup, NamesFollowRenamesAliasesReparentsAndDestruction) {
  TestWorld w;
  GameObject& a = w->CreateObject("A");
  GameObject& b = w->CreateObject("B");
  GameObject& child = w->CreateObject("Door", &a);
  const std::uint64_t start = w->NamesVersion();

  child.SetName("Gate");
  EXPECT_EQ(w->FindUnique("Door"), nullptr);
  EXPECT_EQ(w->FindUnique("A/Gate"), &child);
  child.AddAlias("Middel_Door");
  EXPECT_EQ(w->FindUnique("Middel_Door"), &child);
  child.SetParent(&b);
  EXPECT_EQ(w->FindUnique("A/Gate"), nullptr);
  EXPECT_EQ(w->FindUnique("B/Middel_Door"), &child);
  EXPECT_NE(w->NamesVersion(), start);

  // Activity does not change an answer (lookups include inactive objects).
  const std::uint64_t settled = w->NamesVersion();
  child.SetActive(false);
  b.SetActive(false);
  EXPECT_EQ(w->NamesVersion(), settled);
  EXPECT_EQ(w->FindUnique("Gate"), &child);

  // Renaming an older object into a name keeps creation order in the answer.
  GameObject& late = w->CreateObject("Gate");
  a.SetName("Gate");
  const std::vector<GameObject*> all = w->FindAll("Gate");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], &a);
  EXPECT_EQ(all[1], &child);
  EXPECT_EQ(all[2], &late);

  // A destroyed object answers to no name from the call on, and nothing is left after the frame.
  w->Destroy(b);
  EXPECT_EQ(w->FindAll("Middel_Door").size(), 0u);
  EXPECT_EQ(w->FindAll("Gate").size(), 2u);
  w.Frames(1);
  EXPECT_EQ(w->FindAll("B").size(), 0u);
  GameObject& again = w->CreateObject("B");
  EXPECT_EQ(w->FindUnique("B"), &again);
}

TEST(WorldLookup, ComponentsByTypeComeInWorldOrderWhateverTheirConcreteType) {
  TestWorld w;
  GameObject& first = w->CreateObject("First");
  GameObject& second = w->CreateObject("Second");
  GameObject& third = w->CreateObject("Third");
  second.AddComponent<Ball>();
  first.AddComponent<Box>();
  third.AddComponent<Other>();
  third.AddComponent<Offset>();
  first.AddComponent<Ball>();  // added last, to the oldest object
  second.AddComponent<Box>();

  EXPECT_EQ(
      Names(w->FindComponents<Shape>()),
      (std::vector<std::string>{"First:Box", "First:Ball", "Second:Ball", "Second:Box", "Third:Offset"}));
  ASSERT_EQ(w->FindComponents<Box>().size(), 2u);
  EXPECT_EQ(w->FindComponents<Box>()[0]->Object().Name(), "First");
  EXPECT_EQ(w->FindComponents<Component>().size(), 6u);

  // A type found at an offset inside its object is the same object dynamic_cast finds.
  Offset* offset = third.GetComponent<Offset>();
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(third.GetComponent<Shape>(), dynamic_cast<Shape*>(offset));
  EXPECT_EQ(offset->data[4], 5);
  EXPECT_EQ(third.GetComponent<Box>(), nullptr);
  EXPECT_EQ(first.GetComponents<Shape>().size(), 2u);

  // Inactive objects only when asked for; destroyed ones never.
  second.SetActive(false);
  EXPECT_EQ(w->FindComponents<Shape>().size(), 3u);
  EXPECT_EQ(w->FindComponents<Shape>(true).size(), 5u);
  w->Destroy(first);
  EXPECT_EQ(w->FindComponents<Shape>(true).size(), 3u);
  w.Frames(1);
  EXPECT_EQ(Names(w->FindComponents<Shape>(true)),
            (std::vector<std::string>{"Second:Ball", "Second:Box", "Third:Offset"}));
  GameObject& fourth = w->CreateObject("Fourth");
  fourth.AddComponent<Box>();
  EXPECT_EQ(w->FindComponents<Box>().back()->Object().Name(), "Fourth");
}

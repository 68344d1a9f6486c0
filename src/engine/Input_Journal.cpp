/*
 * Collects outside actions on a World for replay, with a nesting counter that tells an action from
 * what it sets off. An Action looks up the recording journal when built, raises the counter
 * through Begin and lowers it when destroyed; with no journal recording it does nothing. Take
 * empties the list while recording goes on.
 */
#include "engine/Input_Journal.h"

#include "engine/Component.h"
#include "engine/World.h"

namespace engine {

Input_Journal* Input_Journal::Recording(World& world) {
  Input_Journal* journal = world.FindService<Input_Journal>();
  return journal && journal->recording_ ? journal : nullptr;
}

Input_Journal& Input_Journal::Start(World& world) {
  Input_Journal& journal = world.GetOrCreateService<Input_Journal>();
  journal.recording_ = true;
  journal.depth_ = 0;
  journal.entries_.clear();
  return journal;
}

void Input_Journal::Stop(World& world) {
  if (Input_Journal* journal = world.FindService<Input_Journal>()) {
    journal->recording_ = false;
    journal->entries_.clear();
  }
}

std::vector<Journal_Entry> Input_Journal::Take() {
  std::vector<Journal_Entry> out;
  out.swap(entries_);
  return out;
}

void Input_Journal::Begin(World& world, Journal_Entry entry) {
  // The counter rises even when nothing is noted, to match the destructor. If a tap's handler taps
  // again, the outer one finds 0 and is noted, the inner one finds 1 and is not.
  if (depth_++ == 0 && world.BetweenFrames()) entries_.push_back(std::move(entry));
}

void Input_Journal::Note(World& world, Journal_Entry entry) {
  Input_Journal* journal = Recording(world);
  if (journal && journal->depth_ == 0 && world.BetweenFrames()) journal->entries_.push_back(std::move(entry));
}

Input_Journal::Action::Action(const Component& target, std::string_view kind, std::string_view text,
                              std::vector<double> values)
    : journal_(target.IsAttached() ? Recording(target.GetWorld()) : nullptr) {
  if (!journal_) return;
  const GameObject& o = target.Object();
  journal_->Begin(target.GetWorld(), {std::string(kind), o.Id(), target.IndexInObject(), std::string(text),
                                      std::move(values), o.Path()});
}

Input_Journal::Action::Action(World& world, std::string_view kind, std::string_view text,
                              std::vector<double> values)
    : journal_(Recording(world)) {
  if (journal_) journal_->Begin(world, {std::string(kind), 0, 0, std::string(text), std::move(values), {}});
}

Input_Journal::Action::~Action() {
  // Uses the pointer taken at construction, so the count is lowered even if Stop ran in between.
  if (journal_) --journal_->depth_;
}

}  // namespace engine

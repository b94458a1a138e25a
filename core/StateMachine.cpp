/*
 * Switches states by exit, enter, then notification, and forwards ticks to the current one; the
 * optional logger names states by their dynamic type.
 */
#include "core/StateMachine.h"

#include <string>
#include <typeinfo>

#include "core/TypeName.h"
#include "engine/log/Log.h"

namespace Quorvel::Core {

namespace {

std::string NameOf(const IState* state) { return state ? ShortTypeName(typeid(*state)) : std::string("none"); }

void LogTransition(IState* from, IState* to) { engine::Log::Info("[Flow] " + NameOf(from) + " -> " + NameOf(to)); }

}  // namespace

void StateMachine::ChangeState(IState* next) {
  if (next == current_) return;
  // Saved because the event needs it after current_ is overwritten.
  IState* old = current_;
  if (old) old->Exit();
  current_ = next;
  if (next) next->Enter();
  // If A changes to B and B's Enter changes to C, subscribers hear B to C, then A to B.
  if (!stateChanged_.Empty()) stateChanged_.Invoke(old, next);
}

void StateMachine::Tick(float deltaTime) {
  if (current_) current_->Tick(deltaTime);
}

void StateMachine::FixedTick(float fixedDeltaTime) {
  if (current_) current_->FixedTick(fixedDeltaTime);
}

void StateMachine::Stop() {
  if (current_) current_->Exit();
  current_ = nullptr;
}

void StateMachine::LogTransitions() { stateChanged_.Add(engine::Action<IState*, IState*>(&LogTransition)); }

}  // namespace Quorvel::Core

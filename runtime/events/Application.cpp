/*
 * Announces a change of the active flag to listeners; repeating the current state dispatches
 * nothing.
 */
#include "runtime/events/Application.h"

namespace fry {

void Application::setActive(bool a) {
  if (a == active_) return;
  // Set before dispatching, so listeners that ask active() see the new state.
  active_ = a;
  Event e(a ? ev::ACTIVATE : ev::DEACTIVATE);
  dispatch(e);
}

}  // namespace fry

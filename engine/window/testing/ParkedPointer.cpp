/*
 * Takes a reference on SDL's video subsystem and gives it back only if taking it succeeded.
 */
#include "engine/window/testing/ParkedPointer.h"

#include <SDL.h>

namespace engine::testing {

ParkedPointer::ParkedPointer() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  held_ = true;
  SDL_WarpMouseGlobal(0, 0);
}

ParkedPointer::~ParkedPointer() {
  if (held_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine::testing

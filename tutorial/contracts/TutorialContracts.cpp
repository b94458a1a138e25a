// The tutorial's contracts are interfaces only; this unit gives their target a body.
#include "tutorial/contracts/ITutorialHudAnchors.h"

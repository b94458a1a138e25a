// The shooter-area contracts are interfaces only; this unit gives their target a body.
#include "ui/screens/contracts/IShooterArea.h"
#include "ui/screens/contracts/IShooterAreaLayout.h"

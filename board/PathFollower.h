// Moves its object along a path curve placed in the scene (the opening fly-in of a cube).
#pragma once

#include "platform/GameObject.h"

namespace tessera {

class PathFollower : public Behaviour {};

}  // namespace tessera

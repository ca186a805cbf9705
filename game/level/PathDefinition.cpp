// The waypoint container's marker.
#include "level/PathDefinition.h"

ENGINE_CLASS(PathDefinition, engine::Behaviour) {}

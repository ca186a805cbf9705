// Marks an object whose children are the waypoints of a path; it does nothing itself.
#pragma once

#include "engine/Component.h"

class PathDefinition : public engine::Behaviour {};

// The gameplay camera as the flow and level scripts hold it: a component they find and switch.
#pragma once

#include "engine/Component.h"

class ICameraFollow : public engine::Behaviour {};

// The panel focus component's registration; the interface module does the selecting.
#include "engine/ui/SelectFirstButton.h"

namespace engine {

ENGINE_CLASS(SelectFirstButton, engine::Component) {}

}  // namespace engine

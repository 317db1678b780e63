#pragma once

#include "common/SharedState.h"
#include "engine/SpiralParameters.h"

namespace orbelin {

// The spiral controls of the main window (type, radii, position, offset, pen width, colour boxes)
// as the features see them. A feature given this reads and sets the parameters through it and
// never touches the controls themselves.
class SpiralControls {
public:
    virtual ~SpiralControls() = default;

    // The parameters the controls and the shared state hold now, for a drawing of `type`.
    virtual SpiralParameters parameters(int type) const = 0;
    // Sets a record's type, radii, position, offset, pen width and colours into the controls.
    virtual void applyRecord(const SpiralParameters& record) = 0;
    // Chooses the spiral type as a click on its option does.
    virtual void setType(SpiralType type) = 0;
    // Makes `target` the colour target as a click on its box does.
    virtual void chooseColorTarget(ColorTarget target) = 0;
    // Gives the colour target `target` the colour (its box, and for the pen the pen colour).
    virtual void setTargetColor(ColorTarget target, ColorValue color) = 0;
    // Locks the type and parameter controls and Clear while a run draws (the colour window is
    // hidden meanwhile), or unlocks them.
    virtual void setControlsLocked(bool locked) = 0;
};

} // namespace orbelin

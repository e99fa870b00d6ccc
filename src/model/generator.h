// The position generator: five hidden pieces by rejection sampling over square-code differences.
#pragma once

namespace tessal::model {

// Fills HiddenPosition with a new position in which no two pieces conflict, drawing its random
// numbers from RandomUnit in a fixed order, so one random sequence always gives one position.
void GeneratePosition();

// Releases the table of forbidden code differences built by the last generation (after the
// correct guess of its puzzle).
void ReleaseForbiddenGap();

// Whether a generation's table of forbidden differences is currently held.
bool ForbiddenGapHeld();

}  // namespace tessal::model

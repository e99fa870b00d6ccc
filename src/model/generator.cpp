// The position generator: five hidden pieces by rejection sampling over square-code differences.
#include "model/generator.h"

#include "model/board.h"

namespace tessal::model {

// Placeholder until the generator lands: a fixed conflict-free position.
void GeneratePosition() {
  static constexpr std::int16_t kFixed[10] = {1, 1, 2, 4, 3, 7, 5, 2, 6, 5};
  for (int i = 0; i < 10; ++i) HiddenPosition[i] = kFixed[i];
}

void ReleaseForbiddenGap() {}

bool ForbiddenGapHeld() {
  return false;
}

}  // namespace tessal::model

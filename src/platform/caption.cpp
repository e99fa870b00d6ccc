// The caption service: passes the caption on to the backend that shows the picture.
#include "platform/caption.h"

#include "platform/backend.h"

namespace tessal::platform {

void ShowCaption(const Caption& caption) {
  if (HasBackend()) ActiveBackend().ShowCaption(caption);
}

}  // namespace tessal::platform

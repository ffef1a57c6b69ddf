#include "update/CheckUpdate.h"

namespace GlobalMethodes {

void CheckUpdate(bool silent)
{
    // The update checker is not part of this build yet; the call is accepted and does nothing.
    Q_UNUSED(silent);
}

} // namespace GlobalMethodes

#include "batch/InitiateBatch.h"

namespace GlobalMethodes {

void InitiateBatch(const QStringList& items)
{
    Q_UNUSED(items);
}

} // namespace GlobalMethodes

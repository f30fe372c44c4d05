#pragma once

#include "platform_base/store_worker.h"

#include <stdexcept>
#include <string>

// Work that waits on the store runs on a background worker; on the store's own thread it would wait
// for ever, so it refuses there with `what` as the reason.
inline void refuseOnStoreWorker(const std::string& what)
{
    if (StoreWorker::instance().isWorkerThread())
        throw std::logic_error(what + " waits on the store and cannot run on its worker");
}

#pragma once

#include "common/store/sql_helper_voyage.h"
#include "models/data_info.h"

#include <cstdint>
#include <vector>

// The stowage rows of the store under the container screens' tests: apart from their fixture, so the tests
// that keep no row need not recompile when the record changes.
inline int64_t storeContainer(const DataInfo& row) { return SqlHelperVoyage::insertBaplieContainerTable(row).result(); }
inline std::vector<DataInfo> containers() { return *SqlHelperVoyage::getBaplieContainerTable().result(); }

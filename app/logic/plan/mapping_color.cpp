/*
 * Lists the ports in one pass, where a port's place in the list decides its colour.
 */
#include "logic/plan/mapping_color.h"

#include "logic/plan/bay_position.h"
#include "models/data_info.h"

#include <unordered_set>

std::vector<DestinationColor> destinationColors(const std::vector<DataInfo>& rows)
{
    std::vector<DestinationColor> ports;
    std::unordered_set<std::string> seen;
    for (const DataInfo& row : rows) {
        if (!BayPosition::isValid(row.baroti))
            continue;
        std::string port = row.portOfDestination.value_or("");
        // The size before the insertion is the port's 0-based index: the 16th port gets 15 % 15 =
        // 0, the first colour again.
        if (seen.insert(port).second)
            ports.push_back(DestinationColor { std::move(port), destinationColorAt(ports.size()) });
    }
    return ports;
}

#pragma once

#include <optional>

namespace GlobalMethodes {

// Whether a network connection is available, as the system reports it at this moment. Only a
// definite "disconnected" counts as no connection: where the system cannot tell (no network
// information backend), the answer is yes and the request that follows finds out.
bool CheckInternet();

// For tests: answer as if the system reported this state (true online, false disconnected,
// nullopt unknown); reset with resetCheckInternetForTesting().
void setReachabilityForTesting(std::optional<bool> online);
void resetCheckInternetForTesting();

} // namespace GlobalMethodes

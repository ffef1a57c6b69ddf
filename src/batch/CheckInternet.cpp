/*
 * Reduces the system's network state to a yes or no that leans towards yes. An active test
 * override replaces the system's answer; either way an unset value means unknown and comes out as
 * true.
 */
#include "batch/CheckInternet.h"

#include <QNetworkInformation>

namespace GlobalMethodes {

namespace {

// Two fields, because an unset online is itself an answer a test can force; active tells it from
// no override.
struct Override
{
    bool active = false;
    std::optional<bool> online;
};

Override& forced()
{
    static Override o;
    return o;
}

} // namespace

void setReachabilityForTesting(std::optional<bool> online)
{
    forced() = {true, online};
}

void resetCheckInternetForTesting()
{
    forced() = {};
}

bool CheckInternet()
{
    std::optional<bool> online;
    if (forced().active) {
        online = forced().online;
    } else {
        // Loading the backend once is enough; it follows the state from then on.
        static const bool loaded = QNetworkInformation::loadDefaultBackend();
        const QNetworkInformation* info = QNetworkInformation::instance();
        if (loaded && info) {
            switch (info->reachability()) {
            case QNetworkInformation::Reachability::Disconnected:
                online = false;
                break;
            case QNetworkInformation::Reachability::Unknown:
                break;
            // Local and Site land here too, so a network without a known way to the internet
            // counts as online.
            default:
                online = true;
                break;
            }
        }
    }
    return online.value_or(true);
}

} // namespace GlobalMethodes

#pragma once

#include <QImage>
#include <QString>

// The update checker's module-wide state, read and written on the main thread only. It lives for
// the whole run; only the skip count is kept between runs (SkipCounter).
namespace PropsandMethods {

inline bool SilentCheck = false;        // true while the latest check came from the menu
inline QString releaseurl;              // release-notes page, from the feed (trimmed)
inline QString updatefileurl;           // the update file, from the feed (trimmed)
inline QString updatefilecheck;         // the update file's MD5 in hexadecimal, from the feed (trimmed)
inline int skipupdateCounter = 0;       // how often the offer was skipped, read at every check
inline int skipupdateMax = 1;           // how often the feed allows it to be skipped
inline QImage SparkleApplicationIcon;   // 128 x 128, drawn by both update windows

// Why a check could not finish. Only a check from the menu tells the user; the start-up check
// stays silent in every case.
enum class CheckFailure {
    NoNetwork,       // no headers from the probe, or the feed could not be reached
    NoAnswerInTime,  // the feed did not answer within its time limit
    NotAFeed,        // an answer other than 200, or a body too large to be a feed
    NoVersion,       // a feed without a version
    NotSecure,       // an address that is not https
};
QString failureText(CheckFailure failure);
// Shows the failure's message when the check came from the menu.
void reportFailure(CheckFailure failure, bool fromMenu);

// Starts one check of the given feed and returns at once; fromMenu as SilentCheck.
void startCheck(bool fromMenu, const QString& feedAddress);

// Back to the state at start; for tests.
void resetModuleState();

} // namespace PropsandMethods

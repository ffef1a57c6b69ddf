#pragma once

#include <QByteArray>

#include <functional>

// Some file systems say only at fsync() or close() that the data written found no room (NFS,
// quotas, delayed allocation). While fn runs, those calls of this process fail with `error` for
// every file whose path contains pathPart; close() still releases the descriptor, as Linux does.
// Its fsync() and close() stand before the C library's in this test executable only (it lives
// beside the tests that use it); outside fn they pass straight through.
namespace TestSupport {

enum class FailingCall { Fsync, Close };

void withFailingCall(FailingCall call, const QByteArray& pathPart, int error, const std::function<void()>& fn);

} // namespace TestSupport

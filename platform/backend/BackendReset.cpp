/*
 * Calls Reset on the backend services in turn, database first, so its queued jobs are flushed and
 * its watcher thread joined before sign-in state is reset.
 */
#include "platform/backend/Analytics.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/Database.h"
#include "platform/backend/Installations.h"
#include "platform/backend/RemoteConfig.h"

namespace platform {

void BackendApp::ResetForTests() {
  Database::DefaultInstance().Reset();
  Analytics::Reset();
  RemoteConfig::Reset();
  Auth::DefaultInstance().Reset();
  GoogleSignIn::Reset();
  CrashReports::Reset();
}

}  // namespace platform

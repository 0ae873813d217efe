/*
 * Copies the current answer of each known key into one map, overrides the chosen key, and hands
 * the whole map over as defaults.
 */
#include "tests/support/RemoteValues.h"

#include <map>

#include "platform/backend/RemoteConfig.h"

namespace vtest {

void SetRemoteValue(const std::string& key, const std::string& value) {
  std::map<std::string, std::string> values;
  for (const std::string& known : platform::RemoteConfig::Keys())
    values[known] = platform::RemoteConfig::GetValue(known).StringValue;
  // Set after the copying, so it replaces the value just read for the same key.
  values[key] = value;
  (void)platform::RemoteConfig::SetDefaultsAsync(values);
}

}  // namespace vtest

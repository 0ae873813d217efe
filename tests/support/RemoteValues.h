#pragma once
#include <string>

namespace vtest {

// Makes the remote-configuration service answer `value` for `key`, as after a fetch; every other
// key keeps what it answers now. Lasts until the engine ends.
void SetRemoteValue(const std::string& key, const std::string& value);

}  // namespace vtest

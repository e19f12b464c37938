// The folders the platform keeps for the running program, behind calls that name no SDL type.
#pragma once

#include <string>

namespace engine {

/// The folder of the running executable, ending in '/'; empty when the platform cannot tell.
std::string executableFolder();

/// The platform's folder for this user's data of `app` by `organisation` (created when
/// missing), ending in '/'. Empty when there is none, with the platform's reason in `reason`.
std::string preferenceFolder(const char* organisation, const char* app, std::string& reason);

}  // namespace engine

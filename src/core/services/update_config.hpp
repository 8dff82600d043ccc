// Where new builds are announced: the manifest addresses and the source repository page.
#pragma once

namespace vantoro::services::update_config {

// Background check: the release repository's raw manifest on its main branch.
inline constexpr const char* kReleaseManifestUrl =
    "https://raw.githubusercontent.com/orlek-dev/vantoro-releases/main/updates.json";
// "Check now" in the settings: the source repository's raw manifest on its main branch.
inline constexpr const char* kSourceManifestUrl =
    "https://raw.githubusercontent.com/orlek-dev/vantoro/main/updates.json";
inline constexpr const char* kSourcePageUrl = "https://github.com/orlek-dev/vantoro";

}  // namespace vantoro::services::update_config

// Gallery: one labelled contact sheet of every generated picture, read back from an asset
// folder, with each face shown normal, selected and hinted, so a person checks them at once.
#pragma once

#include <string>

namespace assetgen {

// Reads the catalogued PNGs under assetDir and writes the sheet to outPng. A missing or
// unreadable asset is drawn as a red placeholder and reported on stderr; returns false then,
// or when the sheet cannot be written.
[[nodiscard]] bool WriteGallery(const std::string& outPng, const std::string& assetDir);

}  // namespace assetgen

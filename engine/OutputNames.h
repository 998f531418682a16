// Output file names: the base-name cut and the numbered output path that the
// per-sheet, per-row and per-column modes write.
#pragma once

#include <cstdint>
#include <string>

namespace orvanel::engine {

// The text up to its last "."; unchanged when it is empty, has no "." or
// only a leading one. The search covers the whole text, folders included.
// Throws std::overflow_error when that "." stands beyond position 32767.
std::string StripExtension(const std::string& text);

// The characters after the last "." (the whole text when there is none).
// Throws std::overflow_error like StripExtension.
std::string ExtensionOf(const std::string& text);

// StripExtension(outputPath) "_" n "." ExtensionOf(outputPath):
// "/out/Sales.json" and 2 give "/out/Sales_2.json".
std::string numberedOutputPath(const std::string& outputPath, std::int64_t n);

}  // namespace orvanel::engine

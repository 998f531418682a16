// The program folder: the folder of the executable's real path (links
// resolved), so that a launcher elsewhere finds the samples, the skin and the
// pointer files beside the program.
#pragma once

#include <QString>

namespace orvanel::startup {

// Without a trailing "/".
QString programFolder();

}  // namespace orvanel::startup

// The built-in number formats by id, as the application's en-US table has them.
#pragma once

#include <string_view>

namespace orvanel::numfmt {

// The code of a built-in id; empty for General and for ids without one.
std::string_view builtinCode(int id);

}  // namespace orvanel::numfmt

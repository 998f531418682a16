// The order in which a folder's names are listed: alphabetical without regard
// to case, with runs of digits compared as numbers ("f2" before "f10").
//
// Letters are folded to lower case for ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic; every other character compares by its code point, so a
// letter with an accent ("Ä", folded to "ä") comes after "z". Names equal
// under these rules ("a" and "A", "f2" and "f02") fall back to their bytes,
// so the order is total and the same on every run. Bytes that are not UTF-8
// compare as code points of their own value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvanel::fs {

// True when `a` comes before `b`.
bool NameBefore(std::string_view a, std::string_view b);

// Sorts the names in place by NameBefore.
void SortNames(std::vector<std::string>& names);

}  // namespace orvanel::fs

// The order of a folder's names: without regard to case, numbers by value,
// and the same order from the listing, the walk and a sort.
#include "fs/NameOrder.h"
#include "fs/FolderListing.h"
#include "fs/FolderWalk.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvanel::testing {
namespace {

using Names = std::vector<std::string>;

// `name` labels the case, and `first` must sort strictly before `second`.
struct OrderCase {
    std::string name;
    std::string first;
    std::string second;
};

class NameBeforeTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NameBeforeTest, PutsTheFirstBeforeTheSecond)
{
    const OrderCase& c = GetParam();
    EXPECT_TRUE(fs::NameBefore(c.first, c.second));
    // Checking both directions makes sure the pair is not treated as equal.
    EXPECT_FALSE(fs::NameBefore(c.second, c.first));
}

// Digit runs compare by value, so f2 < f10, and leading zeros count only to break a tie, with
// fewer first. Digits sort before letters, and case is ignored, with the capital first only on a
// full tie. A prefix sorts first, and runs beyond the 64-bit range still compare correctly.
// Non-ASCII names follow z, and case is ignored for them too.
INSTANTIATE_TEST_SUITE_P(Names, NameBeforeTest,
                         ::testing::Values(OrderCase{"NumbersByValue", "f2", "f10"},
                                           OrderCase{"NumbersBeforeLetters", "f10", "fa"},
                                           OrderCase{"CaseIgnored", "a", "B"},
                                           OrderCase{"CaseIgnoredInsideNames", "book.xlsx", "BOOKS.xlsx"},
                                           OrderCase{"CapitalFirstWhenOtherwiseEqual", "A", "a"},
                                           OrderCase{"FewerLeadingZerosFirstWhenEqual", "f02", "f2"},
                                           OrderCase{"LeadingZerosIgnored", "f002", "f10"},
                                           OrderCase{"LongNumbers", "99999999999999999999", "100000000000000000000"},
                                           OrderCase{"PrefixFirst", "book", "book1"},
                                           OrderCase{"AccentedAfterZ", "z", "\xC3\x84"},
                                           OrderCase{"AccentedCaseIgnored",
                                                     "\xC3\xA4"
                                                     "b",
                                                     "\xC3\x84"
                                                     "c"},
                                           OrderCase{"CyrillicCaseIgnored", "\xD0\xB0", "\xD0\x91"},
                                           OrderCase{"LatinExtendedCaseIgnored",
                                                     "\xC5\x82"
                                                     "a",
                                                     "\xC5\x81"
                                                     "b"},
                                           OrderCase{"BrokenUtf8AfterAscii", "z", "\xFF"}),
                         namedBy(&OrderCase::name));

TEST(SortNames, SortsTheGeneratedNames)
{
    // SortNames uses the same order: "F1" falls between "B" and "f2" because case is ignored and 1
    // < 2.
    Names names{"\xC3\x84", "f10", "B", "f2", "a", "F1"};
    fs::SortNames(names);
    EXPECT_EQ(names, (Names{"a", "B", "F1", "f2", "f10", "\xC3\x84"}));
}

// A tree whose names the file system lists in an order of its own.
const Names kGenerated{"f10", "\xC3\x84", "B", "f2", "a"};
// kSorted is the expected order shared by the listing test and the walk test below.
const Names kSorted{"a", "B", "f2", "f10", "\xC3\x84"};

TEST(ListFilesInFolder, ListsNamesInNameOrder)
{
    TempFolder tmp;
    // The files are created in kGenerated order, and the listing must still return them in kSorted
    // order.
    for (const std::string& name : kGenerated)
        std::ofstream(tmp / name) << "x";
    EXPECT_EQ(fs::ListFilesInFolder(tmp.path(), "*.*"), kSorted);
}

TEST(GetSubDirectories2016, WalksSiblingsInNameOrder)
{
    TempFolder tmp;
    for (const std::string& name : kGenerated)
        std::filesystem::create_directories(tmp / ("top/" + name + "/" + name));
    const std::string top = tmp / "top/";
    // Each name has a subfolder of the same name. Breadth-first therefore gives top, then the five
    // first-level folders in kSorted order, then the five second-level folders in that same order.
    Names expected{top};
    for (const std::string& name : kSorted)
        expected.push_back(top + name + "/");
    for (const std::string& name : kSorted)
        expected.push_back(top + name + "/" + name + "/");
    Names folders{top};
    // An empty hooks object is passed, so no error callback is set.
    fs::GetSubDirectories2016(folders, true, {});
    EXPECT_EQ(folders, expected);
}

}  // namespace
}  // namespace orvanel::testing

// The folder walk and one folder's listing, on trees built in a temporary
// folder.
#include "fs/FolderWalk.h"
#include "fs/FolderListing.h"
#include "fs/NameOrder.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace orvanel::testing {
namespace {

namespace stdfs = std::filesystem;
using Folders = std::vector<std::string>;

// Folders (each ending in "/") below `root`, created in order.
void makeFolders(const TempFolder& root, const std::vector<std::string>& relative)
{
    // create_directories makes every missing parent as well, so "A/B/D" alone also creates A and
    // A/B.
    for (const std::string& folder : relative)
        stdfs::create_directories(root / folder);
}

// The subfolders of `folder` in name order, each as "folder" + name + "/".
Folders listed(const std::string& folder)
{
    // Bare names are sorted with SortNames before the folder prefix is added, so the expected
    // order never depends on the order directory_iterator returns.
    Folders found;
    for (const auto& entry : stdfs::directory_iterator(folder))
        if (entry.is_directory())
            found.push_back(entry.path().filename().string());
    fs::SortNames(found);
    for (std::string& name : found)
        name = folder + name + "/";
    return found;
}

// Runs the walk in place on `start`, which comes back holding the starting folders followed by
// every folder found. The reportError hook records step numbers only when the caller passes a
// vector for them.
Folders walk(Folders start, bool recurse = true, std::vector<int>* reportedSteps = nullptr)
{
    fs::WalkHooks hooks;
    hooks.reportError = [&](const std::string&, int step) {
        if (reportedSteps)
            reportedSteps->push_back(step);
    };
    fs::GetSubDirectories2016(start, recurse, hooks);
    return start;
}

TEST(GetSubDirectories2016, WalksBreadthFirstInNameOrder)
{
    TempFolder tmp;
    // A has B and C on the first level, and D under B is the only folder on the second.
    makeFolders(tmp, {"A/B/D", "A/C"});
    const std::string a = tmp / "A/";
    // Breadth-first gives A, then its children as listed, then B/D last. Because D is the only
    // second-level entry, the non-recursive result is this list minus its final element.
    Folders expected{a};
    for (const std::string& level1 : listed(a))
        expected.push_back(level1);
    expected.push_back(a + "B/D/");
    EXPECT_EQ(walk({a}), expected);
    // Without recursion, the first level only.
    EXPECT_EQ(walk({a}, false), Folders(expected.begin(), expected.end() - 1));
}

TEST(GetSubDirectories2016, AFolderWithoutSubfoldersStaysAlone)
{
    TempFolder tmp;
    makeFolders(tmp, {"Empty"});
    EXPECT_EQ(walk({tmp / "Empty/"}), Folders{tmp / "Empty/"});
}

TEST(GetSubDirectories2016, EndsInALinkLoopAndWalksALinkedFolderOnce)
{
    TempFolder tmp;
    makeFolders(tmp, {"A/B", "Outside/Inner"});
    stdfs::create_directory_symlink(tmp / "A", tmp / "A/B/back");     // a loop
    stdfs::create_directory_symlink(tmp / "Outside", tmp / "A/one");  // the same folder twice
    stdfs::create_directory_symlink(tmp / "Outside", tmp / "A/two");
    const Folders result = walk({tmp / "A/"});
    // `outside` counts entries ending in /one/ or /two/, so a count of 1 means only one of the two
    // links to Outside was kept. A count of 1 for `inner` means Inner was entered once. No entry
    // may pass through `back`, the link that leads round to A.
    int outside = 0, inner = 0;
    for (const std::string& folder : result) {
        EXPECT_EQ(folder.find("/back/"), std::string::npos) << folder;
        outside += folder.ends_with("/one/") || folder.ends_with("/two/");
        inner += folder.ends_with("/Inner/");
    }
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(result.size(), 4u);  // A, B, the linked folder, Inner
}

TEST(GetSubDirectories2016, NeverWalksIntoTheVirtualFileSystems)
{
    TempFolder tmp;
    makeFolders(tmp, {"A"});
    stdfs::create_directory_symlink("/proc", tmp / "A/proc");
    stdfs::create_directory_symlink("/sys", tmp / "A/sys");
    // The links to /proc and /sys are left out, and a walk that starts at /proc returns only the
    // starting folder.
    EXPECT_EQ(walk({tmp / "A/"}), Folders{tmp / "A/"});
    EXPECT_EQ(walk({"/proc/"}), Folders{"/proc/"});
}

TEST(GetSubDirectories2016, LeavesOutFoldersWithUnsafeNames)
{
    TempFolder tmp;
    // Three names are unsafe: a tab, a question mark and bytes HasUnsafeCharacters rejects. Size 3
    // means A plus the two kept folders, so `below`, under the tab folder, is never reached.
    makeFolders(tmp, {"A/tab\there/below", "A/what?", "A/\xff\xfe", "A/caf\xc3\xa9", "A/\xe6\x9d\xb1"});
    const Folders result = walk({tmp / "A/"});
    const Folders safe{tmp / "A/caf\xc3\xa9/", tmp / "A/\xe6\x9d\xb1/"};
    EXPECT_EQ(result.size(), 3u);
    for (const std::string& folder : safe)
        EXPECT_NE(std::find(result.begin(), result.end(), folder), result.end()) << folder;
}

TEST(GetSubDirectories2016, DropsFoldersItMayNotList)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root lists every folder";
    TempFolder tmp;
    // Mode 0 keeps Closed and Hidden out while Open and Deep are still walked. Shut shows that a
    // starting folder which cannot be listed is removed from the vector.
    makeFolders(tmp, {"A/Open/Deep", "A/Closed/Hidden", "Shut"});
    ::chmod((tmp / "A/Closed").c_str(), 0);
    ::chmod((tmp / "Shut").c_str(), 0);
    const Folders result = walk({tmp / "A/"});
    EXPECT_EQ(result, (Folders{tmp / "A/", tmp / "A/Open/", tmp / "A/Open/Deep/"}));
    // Also the starting folder itself.
    EXPECT_EQ(walk({tmp / "Shut/"}), Folders{});
}

TEST(GetSubDirectories2016, KeepsAMissingStartingFolderWithoutWalkingIt)
{
    std::vector<int> reported;
    // Unlike an unreadable one, a missing starting folder stays in the result and triggers no
    // reportError call.
    EXPECT_EQ(walk({"/nonexistent/orvanel/"}, true, &reported), Folders{"/nonexistent/orvanel/"});
    EXPECT_TRUE(reported.empty());
}

TEST(ListFilesInFolder, GivesEveryMatchingPlainFile)
{
    TempFolder tmp;
    // Matching ignores case, since ".XLSX" fits "*.xl*". The folder, the FIFO and the dangling
    // link are left out, while .hidden.xlsx counts: 130 + 1 = 131.
    for (int i = 0; i < 130; ++i)
        writeFile(tmp / ("book" + std::to_string(i) + ".XLSX"), "x");
    writeFile(tmp / ".hidden.xlsx", "x");
    writeFile(tmp / "notes.txt", "x");
    writeFile(tmp / "README", "x");
    stdfs::create_directories(tmp / "folder.xlsx");
    ::mkfifo((tmp / "pipe.xlsx").c_str(), 0600);
    stdfs::create_symlink(tmp / "missing.xlsx", tmp / "dangling.xlsx");

    EXPECT_EQ(fs::ListFilesInFolder(tmp.path(), "*.xl*").size(), 131u);
    // A trailing separator on the folder gives the same result, and names come back without the
    // folder part.
    EXPECT_EQ(fs::ListFilesInFolder(tmp.path() + "/", "*.txt"), std::vector<std::string>{"notes.txt"});
    // "*.*" also matches README, which has no dot: 130 + .hidden.xlsx + notes.txt + README = 133.
    EXPECT_EQ(fs::ListFilesInFolder(tmp.path(), "*.*").size(), 133u);  // also README
    // A missing folder yields an empty list rather than an exception.
    EXPECT_TRUE(fs::ListFilesInFolder(tmp / "nowhere", "*.*").empty());
}

struct WildcardCase {
    const char* name;
    const char* pattern;
    bool matches;
};

class Wildcard : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcard, MatchesTheWholeName)
{
    EXPECT_EQ(fs::matchesWildcard(GetParam().name, GetParam().pattern), GetParam().matches);
}

// "?" stands for exactly one character and case is ignored. A trailing "*" lets "Book.xlsx.bak"
// match "*.xl*". The long row of a's must end false, because the name lacks the final c.
INSTANTIATE_TEST_SUITE_P(
    Table, Wildcard,
    ::testing::Values(WildcardCase{"Book.xlsx", "*.xl*", true}, WildcardCase{"BOOK.XLS", "*.xl*", true},
                      WildcardCase{"Book.csv", "*.xl*", false}, WildcardCase{"Book.xlsx.bak", "*.xl*", true},
                      WildcardCase{"README", "*.*", true}, WildcardCase{"a.txt", "?.txt", true},
                      WildcardCase{"ab.txt", "?.txt", false}, WildcardCase{"x.TxT", "*.txt", true},
                      WildcardCase{"a.b.c", "*.c", true}, WildcardCase{"aaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false}),
    namedBy([](const WildcardCase& c) { return std::string(c.name) + "_" + c.pattern; }));

struct UnsafeCase {
    const char* label;
    std::string name;
    bool unsafe;
};

class UnsafeNames : public ::testing::TestWithParam<UnsafeCase> {};

TEST_P(UnsafeNames, AreToldApart) { EXPECT_EQ(fs::HasUnsafeCharacters(GetParam().name), GetParam().unsafe); }

// Tab, DEL, a two-byte C1 control, "?" and malformed byte sequences count as unsafe. Spaces,
// digits, valid multi-byte letters and the empty name do not.
INSTANTIATE_TEST_SUITE_P(
    Table, UnsafeNames,
    ::testing::Values(UnsafeCase{"plain", "Budget 2021", false}, UnsafeCase{"empty", "", false},
                      UnsafeCase{"accented", "caf\xc3\xa9", false},
                      UnsafeCase{"cjk", "\xe6\x9d\xb1\xe4\xba\xac", false}, UnsafeCase{"tab", "a\tb", true},
                      UnsafeCase{"delete", "a\x7f", true}, UnsafeCase{"c1_control", "a\xc2\x85", true},
                      UnsafeCase{"question_mark", "what?", true}, UnsafeCase{"not_utf8", "a\xff", true},
                      UnsafeCase{"overlong", "\xc0\xaf", true}, UnsafeCase{"truncated", "a\xe6\x9d", true}),
    namedBy(&UnsafeCase::label));

TEST(FileAttributes, FollowTheDotAndTheOwnersWritePermission)
{
    TempFolder tmp;
    writeFile(tmp / ".writable", "x");
    writeFile(tmp / ".readonly", "x");
    writeFile(tmp / "plain", "x");
    ::chmod((tmp / ".readonly").c_str(), 0444);
    stdfs::create_directories(tmp / ".folder");
    // A leading dot gives kHidden, and a cleared owner write bit gives kReadOnly. A plain file
    // gets kArchive, while a folder gets kFolder without kArchive, and a missing path returns -1.
    EXPECT_EQ(fs::FileAttributes(tmp / ".writable"), fs::kHidden | fs::kArchive);
    EXPECT_EQ(fs::FileAttributes(tmp / ".readonly"), fs::kHidden | fs::kArchive | fs::kReadOnly);
    EXPECT_EQ(fs::FileAttributes(tmp / "plain"), fs::kArchive);
    EXPECT_EQ(fs::FileAttributes(tmp / ".folder"), fs::kHidden | fs::kFolder);
    EXPECT_EQ(fs::FileAttributes(tmp / "missing"), -1);
    EXPECT_TRUE(fs::IsPlainFile(tmp / "plain"));
    EXPECT_FALSE(fs::IsPlainFile(tmp / ".folder"));
    EXPECT_FALSE(fs::IsPlainFile(tmp / "missing"));
}

TEST(JoinFolderAndName, PutsOneSeparatorBetween)
{
    // A "/" is added only when the folder does not already end in one, so the root gives "/a" and
    // an empty name gives "/x/".
    EXPECT_EQ(fs::joinFolderAndName("/", "a"), "/a");
    EXPECT_EQ(fs::joinFolderAndName("/x", "a"), "/x/a");
    EXPECT_EQ(fs::joinFolderAndName("/x/", "a"), "/x/a");
    EXPECT_EQ(fs::joinFolderAndName("/x", ""), "/x/");
}

}  // namespace
}  // namespace orvanel::testing

#include "filelist/ListEditing.h"

#include "filelist/ReportLocations.h"
#include "run/StepGuard.h"

#include <optional>
#include <string>

namespace orvanel::filelist {

namespace {

// Steps 100 to 104 of Move Up and Move Down: nothing under the busy pointer
// or in an empty list; else the selected position (0 for none).
std::optional<int> selectedToMove(run::StepGuard& move, const FileList& list, bool busy)
{
    if (move.test(100, [&] { return busy; }))
        return std::nullopt;
    if (move.test(102, [&] { return list.count() == 0; }))
        return std::nullopt;
    int i = 0;
    move.step(104, [&] { i = list.selectedPosition(); });
    return i;
}

// Inserts a copy of entry i at `insertAt`, removes the original (at
// `removeAt` once the copy stands), and selects the copy at `newPosition`.
void moveSelected(run::StepGuard& move, FileList& list, int i, int insertAt, int removeAt, int newPosition)
{
    move.step(108, [&] { list.insertAt(insertAt, list.textAt(i)); });
    move.step(110, [&] { list.removeAt(removeAt); });
    move.step(112, [&] { list.select(newPosition); });
    move.step(114, [&] { list.scrollIntoView(newPosition); });
    move.step(116, [&] { list.view()->setFocus(); });
}

}  // namespace

void removeSelectedEntry(FileList& list, bool busy)
{
    if (busy || list.count() == 0)
        return;
    // With entries but none selected there is nothing to remove.
    if (const int selected = list.selectedPosition(); selected > 0)
        list.removeAt(selected);
}

void moveSelectedUp(FileList& list, bool busy, run::Host& host)
{
    run::StepGuard move(host, kMoveUpLocation);
    const auto selected = selectedToMove(move, list, busy);
    if (!selected)
        return;
    const int i = *selected;
    // The first entry, or none selected: nothing to move.
    if (move.test(106, [&] { return i < 2; })) {
        move.step(118, [&] { list.view()->setFocus(); });
        return;
    }
    moveSelected(move, list, i, i - 1, i + 1, i - 1);
}

void moveSelectedDown(FileList& list, bool busy, run::Host& host)
{
    run::StepGuard move(host, kMoveDownLocation);
    const auto selected = selectedToMove(move, list, busy);
    if (!selected)
        return;
    const int i = *selected;
    // The last entry, or none selected: nothing to move.
    if (move.test(106, [&] { return i >= list.count() || i < 1; })) {
        move.step(118, [&] { list.view()->setFocus(); });
        return;
    }
    moveSelected(move, list, i, i + 2, i, i + 1);
}

void clearEntries(FileList& list, bool busy, run::Host& host)
{
    run::StepGuard clear(host, kClearLocation);
    clear.step(100, [&] {
        if (!busy)
            list.clear();
    });
}

}  // namespace orvanel::filelist

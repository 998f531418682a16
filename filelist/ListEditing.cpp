#include "filelist/ListEditing.h"

#include "filelist/ReportLocations.h"
#include "filelist/StepTables.h"
#include "run/StepGuard.h"

#include <optional>
#include <string>

namespace orvanel::filelist {

namespace {

// The first steps of Move Up and Move Down: nothing under the busy pointer
// or in an empty list; else the selected position (0 for none).
std::optional<int> selectedToMove(run::StepGuard& move, const FileList& list, bool busy)
{
    if (move.test(MoveSteps::busy, [&] { return busy; }))
        return std::nullopt;
    if (move.test(MoveSteps::emptyList, [&] { return list.count() == 0; }))
        return std::nullopt;
    int i = 0;
    move.step(MoveSteps::selected, [&] { i = list.selectedPosition(); });
    return i;
}

// Inserts a copy of entry i at `insertAt`, removes the original (at
// `removeAt` once the copy stands), and selects the copy at `newPosition`.
void moveSelected(run::StepGuard& move, FileList& list, int i, int insertAt, int removeAt, int newPosition)
{
    move.step(MoveSteps::insertCopy, [&] { list.insertAt(insertAt, list.textAt(i)); });
    move.step(MoveSteps::removeOriginal, [&] { list.removeAt(removeAt); });
    move.step(MoveSteps::selectCopy, [&] { list.select(newPosition); });
    move.step(MoveSteps::scrollToCopy, [&] { list.scrollIntoView(newPosition); });
    move.step(MoveSteps::focusList, [&] { list.view()->setFocus(); });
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
    if (move.test(MoveSteps::nothingToMove, [&] { return i < 2; })) {
        move.step(MoveSteps::focusListUnmoved, [&] { list.view()->setFocus(); });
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
    if (move.test(MoveSteps::nothingToMove, [&] { return i >= list.count() || i < 1; })) {
        move.step(MoveSteps::focusListUnmoved, [&] { list.view()->setFocus(); });
        return;
    }
    moveSelected(move, list, i, i + 2, i, i + 1);
}

void clearEntries(FileList& list, bool busy, run::Host& host)
{
    run::StepGuard clear(host, kClearLocation);
    clear.step(ClearSteps::clear, [&] {
        if (!busy)
            list.clear();
    });
}

}  // namespace orvanel::filelist

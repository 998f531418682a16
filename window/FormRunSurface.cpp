#include "window/FormRunSurface.h"

#include "ui_Form1.h"

#include <cmath>

namespace orvanel::window {

engine::TextLayout FormRunSurface::textLayout() const
{
    return engine::layoutNamed(ui_.Combo2->currentText().toStdString()).value_or(engine::TextLayout::Classic);
}

int FormRunSurface::entryCount() const { return list_.count(); }

std::string FormRunSurface::entryPath(int position) const { return list_.textAt(position).toStdString(); }

std::string FormRunSurface::destinationText() const { return ui_.Text1->text().toStdString(); }

bool FormRunSurface::saveToChosenFolder() const { return ui_.Option1->isChecked(); }

bool FormRunSurface::saveInFolderOfOriginal() const { return ui_.Option2->isChecked(); }

std::string FormRunSurface::selectedModeCaption() const
{
    return ui_.Combo1->currentIndex() < 0 ? std::string() : ui_.Combo1->currentText().toStdString();
}

void FormRunSurface::setProgressValue(double percent)
{
    // Halves go to the even neighbour.
    ui_.ProgressBar1->setValue(int(std::lrint(percent)));
}

void FormRunSurface::showDefaultPointer() { pointer_.set(Pointer::Default); }

}  // namespace orvanel::window

// What the conversion run reads from the window and sets in it: the file
// list, the destination text and choice, the save mode's caption, the text
// layout and its options, the progress value and the pointer. Everything is
// read at the moment the run asks, so changes made during a run count for
// the entries still to come.
#pragma once

#include "engine/ConversionRun.h"
#include "filelist/FileList.h"
#include "window/PointerState.h"

namespace Ui {
class Form1;
}

namespace orvanel::window {

class FormRunSurface : public engine::RunSurface {
public:
    FormRunSurface(const Ui::Form1& ui, const filelist::FileList& list, PointerState& pointer,
                   const engine::StructuredOptions& options)
            : ui_(ui), list_(list), pointer_(pointer), options_(options)
    {}

    int entryCount() const override;
    std::string entryPath(int position) const override;
    std::string destinationText() const override;
    bool saveToChosenFolder() const override;
    bool saveInFolderOfOriginal() const override;
    std::string selectedModeCaption() const override;
    void setProgressValue(double percent) override;
    void showDefaultPointer() override;
    engine::TextLayout textLayout() const override;
    engine::StructuredOptions structuredOptions() const override { return options_; }

private:
    const Ui::Form1& ui_;
    const filelist::FileList& list_;
    PointerState& pointer_;
    const engine::StructuredOptions& options_;
};

}  // namespace orvanel::window

// The main window: the file list, the save mode, the destination, and the
// Start button. Handlers are named after their control and event. Every
// message and dialog goes through the given dialogs, every option is stored
// in the settings the moment it changes, and conversions run through the
// given spreadsheet application.
#pragma once

#include "filelist/DragReorder.h"
#include "filelist/FileList.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/SettingsStore.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "window/FormRunSurface.h"
#include "window/HoverEvents.h"
#include "window/PointerState.h"
#include "window/WindowHost.h"

#include <QMimeData>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class Form1;
}

namespace orvanel::window {

class Form1 : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds the skin, the pointer files, the icon and the
    // samples (without a trailing "/").
    Form1(qt::Dialogs& dialogs, qt::SettingsStore& settings, spreadsheet::ApplicationProvider& spreadsheet,
          QString programFolder, QWidget* parent = nullptr);
    ~Form1() override;

    // The start-up sequence; false when the spreadsheet application cannot
    // be started and the program must end without showing the window.
    bool Form_Load();

    bool isConverting() const { return Converting; }
    PointerState& pointer() { return pointer_; }
    filelist::FileList& fileList() { return list_; }
    // What the run reads from the window.
    const engine::RunSurface& runSurface() const { return runSurface_; }

    // Output options.
    void Combo1_Click();
    // The text layout: "Classic", "JSON" or "JSON Lines" (window/SettingsTable.h).
    void Combo2_Click();
    // "Options…": the options of the standard layouts, stored when OK is
    // pressed; the button is enabled for JSON and JSON Lines, outside a run.
    void OptionsButton_Click();
    void Option1_Click();
    void Option2_Click();
    void Text1_Change();
    void PushButton8_Click();

    // The conversion run.
    void PushButton2_Click();

    // The file list.
    void PushButton1_Click();
    void PushButton3_Click();
    void PushButton5_Click();
    void PushButton6_Click();
    void ListView1_DblClick();
    void ListView1_KeyDown(int key);
    void PushButton4_Click();
    void PushButton7_Click();

    // Drag and drop from the desktop onto the list: whether the data can be
    // dropped, and the drop.
    bool ListView1_OLEDragOver(const QMimeData* data);
    void ListView1_OLEDragDrop(const QMimeData* data);

    // Reordering by dragging inside the list. The movement handler is also
    // the list's hover handler; `point` is in the list's viewport.
    void ListView1_ItemClick();
    void ListView1_MouseDown();
    void ListView1_MouseMove(const QPoint& point);
    void ListView1_MouseUp();

    // Hover handlers: the hand over push buttons, the default pointer over
    // everything else that has one; the wait pointer stays.
    void Form_MouseMove();
    void Frame1_MouseMove();
    void Frame2_MouseMove();
    void Frame3_MouseMove();
    void Option1_MouseMove();
    void Option2_MouseMove();
    void Text1_MouseMove();
    void PushButton_MouseMove();

    // Esc during a run asks whether to stop it.
    void Form_KeyDown(int key);
    // The close button: true to keep the window open. During a run it asks
    // whether to stop; after Yes the window closes once the run has stopped.
    bool Form_QueryUnload();
    void Form_Unload();
    // How Form_Unload ends the program (at once, by default); for tests.
    void setEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connectHandlers();
    void connectListMouse();
    void watchHovers();
    void storeOptions();
    void enableOptionsButton();
    // Asks kStopQuestion once at a time during a run; true when the run is
    // to stop (asked now or before).
    bool askToStop();

    std::unique_ptr<Ui::Form1> ui_;
    qt::Dialogs& dialogs_;
    qt::SettingsStore& settings_;
    spreadsheet::ApplicationProvider& spreadsheet_;
    QString programFolder_;
    PointerState pointer_;
    filelist::FileList list_;
    filelist::DragReorder reorder_{list_};
    WindowHost host_;
    engine::StructuredOptions structuredOptions_;
    FormRunSurface runSurface_;
    HoverEvents hovers_;
    // The folder last chosen with "...".
    QString rememberedBrowseFolder_;
    // True while a run is in progress; a second Start does nothing then.
    bool Converting = false;
    // While the stop question is shown; and after Yes to it from the close
    // button, until the run has stopped.
    bool askingToStop_ = false;
    bool closeAfterRun_ = false;
    std::function<void()> endProgram_;
};

}  // namespace orvanel::window

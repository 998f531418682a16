#include "window/Form1.h"

#include "ui_Form1.h"
#include "window/EventHook.h"
#include "window/OptionTabStop.h"
#include "window/WindowFonts.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <cstdlib>

namespace orvanel::window {

namespace {

constexpr int kArrowSize = 24;

// Builds the designed controls onto the window; gives the list control.
QTreeWidget* setUpControls(Ui::Form1& ui, QWidget* window)
{
    ui.setupUi(window);
    return ui.ListView1;
}

}  // namespace

Form1::Form1(qt::Dialogs& dialogs, qt::SettingsStore& settings, spreadsheet::ApplicationProvider& spreadsheet,
             QString programFolder, QWidget* parent)
        : QWidget(parent), ui_(std::make_unique<Ui::Form1>()), dialogs_(dialogs), settings_(settings),
          spreadsheet_(spreadsheet), programFolder_(std::move(programFolder)), pointer_(this),
          list_(setUpControls(*ui_, this)), host_(dialogs_, pointer_, ui_->ProgressBar1),
          runSurface_(*ui_, list_, pointer_, structuredOptions_), hovers_(this)
{
    setFixedSize(size());
    applyWindowFonts(this);
    ui_->PushButton3->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui_->PushButton5->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ui_->PushButton3->setIconSize({kArrowSize, kArrowSize});
    ui_->PushButton5->setIconSize({kArrowSize, kArrowSize});
    connectHandlers();
    watchHovers();
    makeOneTabStop({ui_->Option1, ui_->Option2});
}

Form1::~Form1() = default;

void Form1::connectHandlers()
{
    connect(ui_->Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(ui_->Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Click(); });
    connect(ui_->Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(ui_->Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(ui_->Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(ui_->PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
    connect(ui_->PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Click(); });
    connect(ui_->PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Click(); });
    connect(ui_->PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Click(); });
    connect(ui_->PushButton5, &QPushButton::clicked, this, [this] { PushButton5_Click(); });
    connect(ui_->PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Click(); });
    connect(ui_->PushButton7, &QPushButton::clicked, this, [this] { PushButton7_Click(); });
    connect(ui_->PushButton8, &QPushButton::clicked, this, [this] { PushButton8_Click(); });
    connect(ui_->OptionsButton, &QPushButton::clicked, this, [this] { OptionsButton_Click(); });
    connectListMouse();
    new EventHook(ui_->ListView1, [this](QEvent* event) {
        if (event->type() == QEvent::KeyPress)
            ListView1_KeyDown(static_cast<QKeyEvent*>(event)->key());
        return false;
    });
}

void Form1::connectListMouse()
{
    QTreeWidget* list = ui_->ListView1;
    QWidget* viewport = list->viewport();
    // Entries never start a drag towards other programs; drops from them are
    // handled here, not by the list control.
    list->setDragEnabled(false);
    list->setAcceptDrops(true);
    viewport->setMouseTracking(true);
    connect(list, &QTreeWidget::itemPressed, this, [this] { ListView1_ItemClick(); });
    new EventHook(viewport, [this, list](QEvent* event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            ListView1_MouseDown();
            // A press on the empty area below the entries keeps the selection,
            // so that a double-click there removes the selected entry.
            const auto* press = static_cast<QMouseEvent*>(event);
            return list->itemAt(press->position().toPoint()) == nullptr;
        }
        case QEvent::MouseButtonRelease: ListView1_MouseUp(); return false;
        case QEvent::MouseButtonDblClick:
            // The list control would select the entry that moved up.
            ListView1_DblClick();
            return true;
        case QEvent::Enter: ListView1_MouseMove(static_cast<QEnterEvent*>(event)->position().toPoint()); return false;
        case QEvent::MouseMove: {
            ListView1_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
            // While an entry travels, the list control must not move its
            // selection along with the pointer.
            return reorder_.dragging();
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (ListView1_OLEDragOver(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            drop->acceptProposedAction();
            ListView1_OLEDragDrop(drop->mimeData());
            return true;
        }
        default: return false;
        }
    });
}

void Form1::watchHovers()
{
    hovers_.watch(this, [this] { Form_MouseMove(); });
    hovers_.watch(ui_->Frame1, [this] { Frame1_MouseMove(); });
    hovers_.watch(ui_->Frame2, [this] { Frame2_MouseMove(); });
    hovers_.watch(ui_->Frame3, [this] { Frame3_MouseMove(); });
    hovers_.watch(ui_->Option1, [this] { Option1_MouseMove(); });
    hovers_.watch(ui_->Option2, [this] { Option2_MouseMove(); });
    hovers_.watch(ui_->Text1, [this] { Text1_MouseMove(); });
    const QList<QPushButton*> buttons{ui_->PushButton1, ui_->PushButton2, ui_->PushButton3,
                                      ui_->PushButton4, ui_->PushButton5, ui_->PushButton6,
                                      ui_->PushButton7, ui_->PushButton8, ui_->OptionsButton};
    for (QPushButton* button : buttons)
        hovers_.watch(button, [this] { PushButton_MouseMove(); });
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(event->key());
    QWidget::keyPressEvent(event);
}

void Form1::Form_Unload()
{
    // Nothing is saved at exit: every setting was stored when it changed, and
    // each output write is complete in itself. A window whose report is
    // still shown ends here, with what the run has written so far.
    if (!Converting && !host_.reporting())
        return;
    if (endProgram_)
        endProgram_();
    else
        std::_Exit(EXIT_SUCCESS);
}

}  // namespace orvanel::window

/*
 * Orvanel light skin (Qt style sheet).
 *
 * Calm neutral surfaces with one blue accent. The main window places its
 * controls at fixed positions, so this sheet keeps fonts untouched and only
 * uses thin borders and small paddings; nothing here changes a control's size.
 *
 *   neutral background  #f2f4f7     text            #1f2933
 *   surface             #ffffff     muted text      #8a94a0
 *   border              #b9c1cc     accent          #2e6fb5
 *   soft border         #d5dae1     accent hover    #3a7cc4
 *   accent tint         #e3edf8     accent pressed  #245a94
 */

/* ---- window ----------------------------------------------------------- */

#Form1 {
    background-color: #f2f4f7;
}

QWidget {
    color: #1f2933;
    selection-background-color: #2e6fb5;
    selection-color: #ffffff;
}

QToolTip {
    color: #1f2933;
    background-color: #fffdf3;
    border: 1px solid #b9c1cc;
    padding: 2px;
}

/* ---- push buttons ----------------------------------------------------- */

QPushButton {
    color: #1f2933;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,
                                      stop:0 #ffffff, stop:1 #f1f3f6);
    border: 1px solid #b9c1cc;
    border-radius: 6px;
    padding: 1px 4px;
}

QPushButton:hover {
    background-color: #e3edf8;
    border-color: #2e6fb5;
}

QPushButton:pressed {
    background-color: #c9dcf1;
    border-color: #245a94;
}

QPushButton:focus {
    border-color: #2e6fb5;
}

QPushButton:disabled {
    color: #8a94a0;
    background-color: #eceff3;
    border-color: #d5dae1;
}

/* the main action */
#PushButton2 {
    color: #ffffff;
    background-color: #2e6fb5;
    border: 1px solid #245a94;
}

#PushButton2:hover {
    background-color: #3a7cc4;
    border-color: #2e6fb5;
}

#PushButton2:pressed {
    background-color: #245a94;
    border-color: #1c4877;
}

/* the keyboard focus on the main action: a dark edge round the blue */
#PushButton2:focus {
    border: 2px solid #0f2a47;
}

#PushButton2:disabled {
    color: #e8edf3;
    background-color: #a7bad0;
    border-color: #9aafc7;
}

/* tall picture buttons and the small "..." button: no extra room to spare */
#PushButton3, #PushButton5 {
    padding: 0px;
    border-radius: 7px;
}

#PushButton8 {
    padding: 0px;
    border-radius: 4px;
}

/* ---- frames ----------------------------------------------------------- */

QGroupBox {
    background-color: #f8f9fb;
    border: 1px solid #d5dae1;
    border-radius: 6px;
    margin-top: 16px;
}

QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 0px;
    padding: 0px 2px;
    color: #245a94;
}

/* the untitled frame around the folder field */
#Frame2 {
    background-color: #eef1f5;
    margin-top: 6px;
}

/* ---- list ------------------------------------------------------------- */

QTreeView {
    background-color: #ffffff;
    alternate-background-color: #f6f8fa;
    border: 1px solid #b9c1cc;
    border-radius: 4px;
}

QTreeView:focus {
    border-color: #2e6fb5;
}

QTreeView::item {
    padding: 0px;
}

QTreeView::item:hover {
    background-color: #e3edf8;
}

QTreeView::item:selected {
    background-color: #2e6fb5;
    color: #ffffff;
}

QTreeView::item:selected:!active {
    background-color: #c9dcf1;
    color: #1f2933;
}

QHeaderView {
    background-color: #e8ecf1;
    border: none;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
}

QHeaderView::section {
    color: #1f2933;
    background-color: #e8ecf1;
    border: none;
    border-right: 1px solid #d5dae1;
    border-bottom: 1px solid #b9c1cc;
    padding: 0px 3px;
}

/* ---- combo box -------------------------------------------------------- */

QComboBox {
    color: #1f2933;
    background-color: #ffffff;
    border: 1px solid #b9c1cc;
    border-radius: 4px;
    padding: 0px 4px;
}

QComboBox::drop-down {
    subcontrol-origin: padding;
    subcontrol-position: center right;
    width: 16px;
    border: none;
    border-left: 1px solid #d5dae1;
}

/* a small triangle painted with a conical gradient (a wedge opening upwards
   from the bottom centre), so the sheet needs no picture files */
QComboBox::down-arrow {
    width: 9px;
    height: 6px;
    border: none;
    background: qconicalgradient(cx:0.5, cy:1.0, angle:54,
                                 stop:0 #4a5a6a, stop:0.2 #4a5a6a,
                                 stop:0.201 transparent, stop:1 transparent);
}

QComboBox::down-arrow:disabled {
    background: qconicalgradient(cx:0.5, cy:1.0, angle:54,
                                 stop:0 #b9c1cc, stop:0.2 #b9c1cc,
                                 stop:0.201 transparent, stop:1 transparent);
}

QComboBox:hover,
QComboBox:focus {
    border-color: #2e6fb5;
}

QComboBox:disabled {
    color: #8a94a0;
    background-color: #eceff3;
    border-color: #d5dae1;
}

QComboBox QAbstractItemView {
    background-color: #ffffff;
    border: 1px solid #b9c1cc;
    selection-background-color: #2e6fb5;
    selection-color: #ffffff;
    outline: none;
}

/* ---- text field ------------------------------------------------------- */

QLineEdit {
    color: #1f2933;
    background-color: #ffffff;
    border: 1px solid #b9c1cc;
    border-radius: 4px;
    padding: 0px 3px;
}

QLineEdit:hover,
QLineEdit:focus {
    border-color: #2e6fb5;
}

QLineEdit:disabled {
    color: #8a94a0;
    background-color: #eceff3;
    border-color: #d5dae1;
}

/* ---- radio buttons ---------------------------------------------------- */

QRadioButton {
    spacing: 5px;
}

QRadioButton:disabled {
    color: #8a94a0;
}

QRadioButton::indicator {
    width: 12px;
    height: 12px;
    border: 1px solid #8a94a0;
    border-radius: 7px;
    background-color: #ffffff;
}

QRadioButton::indicator:hover {
    border-color: #2e6fb5;
}

QRadioButton::indicator:checked {
    border-color: #2e6fb5;
    background-color: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
                                      stop:0 #2e6fb5, stop:0.5 #2e6fb5,
                                      stop:0.6 #ffffff, stop:1 #ffffff);
}

QRadioButton::indicator:disabled {
    border-color: #d5dae1;
    background-color: #eceff3;
}

/* ---- progress bar ----------------------------------------------------- */

QProgressBar {
    color: #1f2933;
    selection-color: #ffffff;
    background-color: #ffffff;
    border: 1px solid #b9c1cc;
    border-radius: 6px;
    text-align: center;
}

QProgressBar::chunk {
    background-color: #2e6fb5;
    border-radius: 5px;
}

/* ---- scroll bars (long lists) ----------------------------------------- */

QScrollBar:vertical {
    background: #f2f4f7;
    width: 12px;
    margin: 0px;
    border: none;
}

QScrollBar:horizontal {
    background: #f2f4f7;
    height: 12px;
    margin: 0px;
    border: none;
}

QScrollBar::handle:vertical {
    background: #c3cad3;
    min-height: 20px;
    border-radius: 4px;
    margin: 2px;
}

QScrollBar::handle:horizontal {
    background: #c3cad3;
    min-width: 20px;
    border-radius: 4px;
    margin: 2px;
}

QScrollBar::handle:hover {
    background: #2e6fb5;
}

QScrollBar::add-line, QScrollBar::sub-line {
    width: 0px;
    height: 0px;
    border: none;
    background: none;
}

QScrollBar::add-page, QScrollBar::sub-page {
    background: none;
}

/* ---- message boxes and file dialogs (they use layouts, so a bit more room) */

QDialog QPushButton {
    padding: 2px 10px;
    min-width: 64px;
}

/* Labels inside the frames sit on the frame's own background. */
QGroupBox QLabel {
    background-color: transparent;
}

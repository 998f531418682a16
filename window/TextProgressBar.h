// A progress bar that always shows a caption of its own ("Progress Bar",
// "Processing: Book1.xlsx"), in every widget style: the caption is drawn over
// the bar, in the highlight's text colour where the bar is filled.
#pragma once

#include <QProgressBar>

namespace orvanel::window {

class TextProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TextProgressBar(QWidget* parent = nullptr);

    QString text() const override { return caption_; }
    void setText(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

}  // namespace orvanel::window

#pragma once

#include <QCheckBox>
#include <QPointer>

// A check box whose caption holds a run of blanks for another control of the same frame to stand
// in (the words-per-line box in the cutting bar's caption). The caption was laid out for Tahoma,
// whose blanks are wider than the stand-in font's: where the words after the run would reach
// under that control, the run is drawn wider, so that they end a blank's width beside it. The
// caption text itself is unchanged.
class CaptionGapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    CaptionGapCheckBox(const QString& caption, QWidget* parent);

    // The control that stands in the run of blanks.
    void setControlInGap(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> inGap_;
};

#pragma once

class QCheckBox;
class QMenu;
class QWidget;

// A control that reads right to left.
void rightToLeft(QWidget* w);
// A check box that reads right to left, its box at the right of its caption and the caption's
// closing marks at its left end.
void rightToLeftCheckBox(QCheckBox* box);
// A pop-up menu that reads right to left: its items aligned right, their marks at their left end.
void rightToLeftMenu(QMenu* menu);

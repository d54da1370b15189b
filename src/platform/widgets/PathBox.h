#pragma once

class QLineEdit;
class QString;

// Writes a path text into its box so that it shows from its start, the drive letter in sight, as a
// typed one does (a text set by the program would otherwise show its end).
void setPathText(QLineEdit* box, const QString& text);

#pragma once

#include <QString>

namespace core {

// Appends "\" to a path longer than one character that does not end in one (the main window's
// joiner: "" and one character stay as they are).
QString slashLoose(const QString& path);

// Appends "\" to any path that does not end in one; an empty path is no valid argument and fails
// (the joiner of the Format data window and the help window).
QString slashStrict(const QString& path);

}

#pragma once

#include "core/TextResult.h"

#include <QString>

// Attribute texts of a collection file's node line.
namespace core {

// The ext of a path: from its last "." to the end, the dot included, letter case kept. A path
// without "." fails.
TextResult ext(const QString& path);

// PasBin: ` bgBackground="Data/TXT/` base, the background's ext and a double quote (the value
// escaped for XML); "" for no background. A background without ext fails (error 84) with "".
TextResult pasBin(const QString& background, const QString& base);

// The label of a main title from its entry text: RemCrLf of its plain text when the Edit paragraph
// window saved it as RTF, RemCrLf of the text itself otherwise.
QString mainTitleLabel(const QString& text);

// sndBin: ` snd="1"` for an attached ".exe" (any case), ` snd="0"` otherwise, then ` pas="`, the
// file's ext (escaped for XML) and a double quote; "" for no attached file. A file without ext fails (error
// 85) with "".
TextResult sndBin(const QString& file);

}

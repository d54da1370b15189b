#pragma once

#include "core/TextResult.h"

#include <QString>
#include <QStringList>

#include <optional>

// Text routines of the export: the instructions file's sections, the copy entries and the
// printable pages.
namespace core {

// The entries of one section of the export instructions file: from the first occurrence of the
// header (exact) to the character before the first "[" after it, split at every CRLF; the pieces
// but the first (the header's line) and the last. None when the header is missing or no "["
// follows it.
std::optional<QStringList> cutSection(const QString& text, const QString& header);

// A copy entry: the text before the first "=>" and the text after it, each without blanks at
// its ends.
struct CopyEntry {
    QString source;
    QString target;
};

// A Copy Folder entry: SRC => DST. None without "=>".
std::optional<CopyEntry> copyFolderEntry(const QString& entry);

// A Copy File entry: NAME => DEST, with every "root" (exact case) removed from DEST, so that it
// is appended to the export root as it is. None without "=>".
std::optional<CopyEntry> copyFileEntry(const QString& entry);

// Whether a path, once joined, names the folder itself or something inside it: ".." cannot lead
// out, another drive is outside, and no drive letter may stand inside the path.
bool staysInside(const QString& folder, const QString& path);

// Wsre: the text between the first "<wht>" and the first "</wht>"; "" when "<wht>" is missing.
// A closing tag that is missing or stands before the end of the opening one fails (error 41)
// with "".
TextResult wsre(const QString& oip, const QString& wht);

// The extension a file of the exported text pages is printed by: the text after the last ".",
// lower-cased (the whole name, lower-cased, without "."). Only "htm" is printed.
QString printExtension(const QString& fileName);

// The printable page of an exported text page: the template with every "%Title%" replaced by
// the page title, then every "%Matn%" by the body (the page after its first "</pgTitle>", its
// paragraphs as right-aligned HTML paragraphs, its pictures' "Data/IMG" as "../IMG"). The error
// is the title's (error 41): the page is made all the same, with an empty title.
TextResult printablePage(const QString& page, const QString& pageTemplate);

}
